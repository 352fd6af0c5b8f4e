#pragma once

#include <array>
#include <cstddef>
#include <curl/curl.h>
#include <optional>
#include <string>
#include <string_view>

#include "net/CurlHandles.h"
#include "net/CustomCertificateHandler.h"

namespace gloomward {

enum class HttpMethod { Get, Post };

// One HTTPS exchange on a libcurl easy handle: what is sent and what came back. Only HTTPS
// is spoken, redirects are not followed, and the server's certificate is checked by the
// attached handler during the handshake. The transport (Transport) runs it.
class HttpRequest {
 public:
  // Answers larger than this are cut off and reported as a network error.
  static constexpr std::size_t MAX_ANSWER_BYTES = 16 * 1024 * 1024;
  // A kept connection idle longer than this is not reused: it is closed and a new one made.
  static constexpr long IDLE_CONNECTION_SECONDS = 4;

  // `timeoutSeconds` bounds the whole exchange; `stallSeconds` the connection (TCP and TLS) and
  // any stretch without a byte moving either way. Past either the request is a network error.
  HttpRequest(const std::string& url, HttpMethod method, long timeoutSeconds, long stallSeconds,
              const CustomCertificateHandler& certificateHandler);
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // The upload body of a POST, sent as given.
  void setBody(std::string_view body);
  // Adds a header; an empty value is still sent ("name:" with nothing after it).
  void setHeader(std::string_view name, std::string_view value);

  // Why the request cannot be sent, when libcurl refused to set it up.
  const std::optional<std::string>& setupError() const { return setupError_; }
  CURL* handle() const { return easy_.get(); }
  // Records the outcome of the finished transfer; CURLE_OK when it ran to the end.
  void finish(CURLcode result);
  // Records a failure to start the transfer.
  void fail(std::string error);

  const std::string& text() const { return received_; }
  const std::optional<std::string>& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  bool isNetworkError() const { return networkError_; }
  bool isHttpError() const { return !networkError_ && responseCode_ >= 400; }

 private:
  template <class Value>
  void set(CURLoption option, Value value);
  void appendHeaderLine(const char* line);
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* request);
  static CURLcode onTlsContext(CURL* easy, void* tlsContext, void* handler);

  CustomCertificateHandler certificateHandler_;
  CurlHeaderList headers_;
  std::string body_;
  std::string received_;
  bool tooLarge_ = false;
  std::array<char, CURL_ERROR_SIZE> errorBuffer_{};
  std::optional<std::string> setupError_;
  std::optional<std::string> error_;
  long responseCode_ = 0;
  bool networkError_ = false;
  CurlEasy easy_;  // last, so it goes first: it points at the buffers above
};

}  // namespace gloomward
