/*
 * Sends one HTTPS request to the loopback address with libcurl and collects the status, content
 * type and body. The handle and the header list have owners that free them on a throw as well. An
 * HTTP error status such as 404 is returned as an answer; only a request that libcurl could not
 * complete throws.
 */
#include "HttpsProbe.h"

#include <curl/curl.h>
#include <memory>
#include <stdexcept>

namespace gloomward::bench {
namespace {

struct EasyHandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// libcurl aborts the transfer when the returned number differs from the bytes it passed. A body
// may come in several pieces, hence the append.
size_t appendBody(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

}  // namespace

HttpsAnswer httpsRequest(int port, const std::string& path, const std::filesystem::path& certificate,
                         const std::vector<std::string>& headers, const std::optional<std::string>& postBody,
                         std::chrono::milliseconds limit) {
  std::unique_ptr<CURL, EasyHandleDeleter> handle(curl_easy_init());
  if (!handle) throw std::runtime_error("curl_easy_init failed");
  std::unique_ptr<curl_slist, HeaderListDeleter> headerList;
  auto addHeader = [&headerList](const std::string& line) {
    // The append returns the head of the list, which is a new one when the list was empty, so
    // ownership is given up and taken back around the call.
    headerList.reset(curl_slist_append(headerList.release(), line.c_str()));
  };
  for (const auto& line : headers) addHeader(line);

  const std::string url = "https://127.0.0.1:" + std::to_string(port) + path;
  HttpsAnswer answer;
  CURL* curl = handle.get();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, certificate.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
  if (postBody) {
    // Without this line libcurl would label the body as form data.
    addHeader("Content-Type: application/json");
    // This option also turns the request into a POST. libcurl keeps the pointer without copying,
    // so `postBody` must stay alive until the transfer is over.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->c_str());
  }
  // Set only after the last addHeader(), because the first append changes the head from null.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

  char reason[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
  if (const CURLcode code = curl_easy_perform(curl); code != CURLE_OK) {
    throw std::runtime_error((postBody ? "POST " : "GET ") + url +
                             " got no answer: " + (reason[0] ? reason : curl_easy_strerror(code)));
  }
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  // The string belongs to the handle, so it is copied before the handle is cleaned up; it stays
  // null when the answer had no such header.
  const char* contentType = nullptr;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType);
  if (contentType) answer.contentType = contentType;
  return answer;
}

}  // namespace gloomward::bench
