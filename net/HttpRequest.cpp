#include "net/HttpRequest.h"

#include <openssl/ssl.h>

#include "engine/core/Log.h"
#include "net/ConnectionSockets.h"
#include "net/TlsPinning.h"

namespace gloomward {

HttpRequest::HttpRequest(const std::string& url, HttpMethod method, long timeoutSeconds, const ServerSettings& settings,
                         const CustomCertificateHandler& certificateHandler)
    : certificateHandler_(certificateHandler),
      target_((method == HttpMethod::Get ? "GET " : "POST ") + url),
      easy_(makeCurlEasy()) {
  if (!easy_) {
    setupError_ = "libcurl could not make a request handle";
    return;
  }
  set(CURLOPT_ERRORBUFFER, errorBuffer_.data());
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "https");
  set(CURLOPT_FOLLOWLOCATION, 0L);
  // The resend rule counts the bytes of one request on one connection.
  set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  set(CURLOPT_TIMEOUT, timeoutSeconds);
  set(CURLOPT_CONNECTTIMEOUT, settings.stallTimeoutSeconds);
  // Below one byte a second for the stall limit: a server that went silent.
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(CURLOPT_LOW_SPEED_TIME, settings.stallTimeoutSeconds);
  set(CURLOPT_MAXAGE_CONN, settings.idleConnectionSeconds);
  set(CURLOPT_OPENSOCKETFUNCTION, &ConnectionSockets::open);
  set(CURLOPT_CLOSESOCKETFUNCTION, &ConnectionSockets::close);
  set(CURLOPT_PREREQFUNCTION, &HttpRequest::onBeforeSending);
  set(CURLOPT_PREREQDATA, this);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_WRITEFUNCTION, &HttpRequest::onBody);
  set(CURLOPT_WRITEDATA, this);
  // The pinned key alone decides: the handler judges the presented certificate in place of
  // the chain, and the host name is not compared.
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 0L);
  // The pinned key alone decides, so the system's certificate authorities are never read:
  // parsing that bundle for every connection cost more than the rest of a request.
  set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
  set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  set(CURLOPT_SSL_CTX_FUNCTION, &HttpRequest::onTlsContext);
  set(CURLOPT_SSL_CTX_DATA, &certificateHandler_);
  // A resumed TLS session shows no certificate, so every connection does a full handshake.
  set(CURLOPT_SSL_SESSIONID_CACHE, 0L);
  // libcurl adds "Accept: */*" unless told not to.
  appendHeaderLine("Accept:");
  if (method == HttpMethod::Get) {
    set(CURLOPT_HTTPGET, 1L);
  } else {
    set(CURLOPT_POST, 1L);
    setBody("");
    appendHeaderLine("Expect:");  // no "Expect: 100-continue" for large bodies
  }
}

template <class Value>
void HttpRequest::set(CURLoption option, Value value) {
  const CURLcode result = curl_easy_setopt(easy_.get(), option, value);
  if (result != CURLE_OK && !setupError_)
    setupError_ = std::string("libcurl refused a request option: ") + curl_easy_strerror(result);
}

void HttpRequest::setBody(std::string_view body) {
  body_ = body;
  set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
  set(CURLOPT_POSTFIELDS, body_.c_str());
}

void HttpRequest::setHeader(std::string_view name, std::string_view value) {
  // "name;" is libcurl's way to send a header with an empty value; "name:" would remove it.
  std::string line(name);
  line += value.empty() ? ";" : ": " + std::string(value);
  appendHeaderLine(line.c_str());
}

void HttpRequest::appendHeaderLine(const char* line) {
  curl_slist* grown = curl_slist_append(headers_.get(), line);
  if (!grown) {
    if (!setupError_) setupError_ = "out of memory while adding a request header";
    return;
  }
  // The list keeps its first node, so the owner only changes for the first line.
  if (grown != headers_.get()) headers_.reset(grown);
  set(CURLOPT_HTTPHEADER, headers_.get());
}

bool HttpRequest::sendAgainOnNewConnection(CURLcode result) {
  if (result == CURLE_OK || sentAgain_ || !keptConnection_) return false;
  long requestBytes = 0;  // of the request head, written over every attempt
  long answerBytes = 0;   // of answer heads received
  curl_easy_getinfo(easy_.get(), CURLINFO_REQUEST_SIZE, &requestBytes);
  curl_easy_getinfo(easy_.get(), CURLINFO_HEADER_SIZE, &answerBytes);
  if (requestBytes != 0 || answerBytes != 0 || !received_.empty()) return false;

  engine::Log::info("Sending " + target_ + " again on a new connection: " +
                    (foundClosed_
                         ? "the server had closed the kept connection"
                         : "the kept connection failed before a byte of the request went out (" +
                               std::string(errorBuffer_[0] ? errorBuffer_.data() : curl_easy_strerror(result)) + ")") +
                    ".");
  sentAgain_ = true;
  attempts_ = 0;
  keptConnection_ = false;
  foundClosed_ = false;
  resendRefused_ = false;
  errorBuffer_[0] = '\0';
  set(CURLOPT_FRESH_CONNECT, 1L);
  return true;
}

void HttpRequest::finish(CURLcode result) {
  curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &responseCode_);
  if (result == CURLE_OK) return;
  networkError_ = true;
  // The pinned key alone verifies the server (TlsPinning), so nothing else fails verification.
  certificateRefused_ = result == CURLE_PEER_FAILED_VERIFICATION;
  if (resendRefused_)
    error_ =
        "The connection kept from an earlier request closed after the request went out and before any answer came; "
        "it is not sent again, since the server may have acted on it";
  else if (certificateRefused_)
    error_ = "The server could not be verified: its certificate does not carry the pinned key";
  else if (tooLarge_)
    error_ = "The answer is larger than " + std::to_string(MAX_ANSWER_BYTES / (1024 * 1024)) +
             " MiB, the most a request accepts";
  else if (errorBuffer_[0] != '\0')
    error_ = errorBuffer_.data();
  else
    error_ = curl_easy_strerror(result);
  received_.clear();
}

void HttpRequest::fail(std::string error) {
  networkError_ = true;
  error_ = std::move(error);
  received_.clear();
}

std::size_t HttpRequest::onBody(char* data, std::size_t size, std::size_t count, void* request) {
  auto& self = *static_cast<HttpRequest*>(request);
  const std::size_t bytes = size * count;
  if (self.received_.size() + bytes > MAX_ANSWER_BYTES) {
    self.tooLarge_ = true;
    return 0;  // stops the transfer with CURLE_WRITE_ERROR
  }
  self.received_.append(data, bytes);
  return bytes;
}

int HttpRequest::onBeforeSending(void* request, char*, char*, int remotePort, int localPort) {
  auto& self = *static_cast<HttpRequest*>(request);
  if (++self.attempts_ > 1) {
    // libcurl sends again by itself only after a request went out on a kept connection; whether
    // any of it did is for sendAgainOnNewConnection to weigh.
    self.resendRefused_ = true;
    return CURL_PREREQFUNC_ABORT;
  }
  long connectionsMade = 0;
  curl_easy_getinfo(self.easy_.get(), CURLINFO_NUM_CONNECTS, &connectionsMade);
  self.keptConnection_ = connectionsMade == 0;
  if (self.keptConnection_ && ConnectionSockets::closedByServer(localPort, remotePort)) {
    self.foundClosed_ = true;
    return CURL_PREREQFUNC_ABORT;
  }
  return CURL_PREREQFUNC_OK;
}

CURLcode HttpRequest::onTlsContext(CURL*, void* tlsContext, void* handler) {
  const bool installed =
      installPinnedKeyCheck(static_cast<SSL_CTX*>(tlsContext), *static_cast<const CustomCertificateHandler*>(handler));
  return installed ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

}  // namespace gloomward
