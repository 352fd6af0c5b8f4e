/*
 * Sends one mail over SMTP with libcurl: send() sets up a fresh handle, points it at the mail's
 * text through an Upload, and blocks in curl_easy_perform(), during which libcurl calls
 * readUpload() for the next piece. Nothing is kept between sends but the relay's address. Failures
 * that send() detects are thrown as MailError.
 */
#include "server/mail/SmtpRelay.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "server/mail/CurlHandles.h"

namespace gloomward::server {
namespace {

// The message as libcurl reads it for the DATA command.
struct Upload {
  std::string_view rest;
};

// Answering 0 tells libcurl that the message is over. With a 16384-byte buffer a 20000-byte mail
// is handed over as 16384 bytes, then 3616; after that `rest` is empty and the answer is 0.
size_t readUpload(char* buffer, size_t size, size_t count, void* userData) {
  auto* upload = static_cast<Upload*>(userData);
  const size_t length = std::min(size * count, upload->rest.size());
  std::memcpy(buffer, upload->rest.data(), length);
  upload->rest.remove_prefix(length);
  return length;
}

}  // namespace

SmtpRelay::SmtpRelay(SmtpRelayAddress address) : address_(std::move(address)) {}

std::string SmtpRelay::name() const { return address_.host + ":" + std::to_string(address_.port); }

void SmtpRelay::send(const std::string& from, const std::string& to, const std::string& message) const {
  const CurlEasyPtr curl(curl_easy_init());
  if (!curl) throw MailError("libcurl could not make a handle for the SMTP relay " + name());
  const CurlSlistPtr recipients(curl_slist_append(nullptr, ("<" + to + ">").c_str()));
  if (!recipients) throw MailError("Out of memory for the recipient list");

  const std::string url = "smtp://" + address_.host + ":" + std::to_string(address_.port);
  const std::string sender = "<" + from + ">";
  // `upload` is only a view of `message`, and libcurl keeps pointers to `upload`, `recipients` and
  // `reason` instead of copies, so all of them must outlive curl_easy_perform().
  Upload upload{message};
  char reason[CURL_ERROR_SIZE] = "";
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_MAIL_FROM, sender.c_str());
  curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(handle, CURLOPT_READFUNCTION, readUpload);
  curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
  curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, SEND_TIMEOUT_SECONDS);
  // Many request threads send at once: no signals for timeouts.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, reason);

  const CURLcode result = curl_easy_perform(handle);
  // libcurl does not fill `reason` for every failure; when it is still empty, the general text of
  // the result code stands in.
  if (result != CURLE_OK) {
    throw MailError("The SMTP relay " + name() + " did not take the mail: " +
                    (reason[0] != '\0' ? std::string(reason) : curl_easy_strerror(result)));
  }
}

}  // namespace gloomward::server
