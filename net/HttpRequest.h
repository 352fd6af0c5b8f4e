#pragma once

#include <array>
#include <cstddef>
#include <curl/curl.h>
#include <optional>
#include <string>
#include <string_view>

#include "net/CurlHandles.h"
#include "net/CustomCertificateHandler.h"
#include "net/ServerSettings.h"

namespace gloomward {

enum class HttpMethod { Get, Post };

// One HTTPS exchange on a libcurl easy handle: what is sent and what came back. Only HTTPS
// (HTTP/1.1) is spoken, redirects are not followed, and the server's certificate is checked by
// the attached handler during the handshake. The transport (Transport) runs it.
//
// Connections are kept for later requests while idle for at most the settings'
// idleConnectionSeconds, less than the server keeps them. A request is sent again, once, on a
// new connection only when it was to go out on a kept connection and not one byte of it went
// out and not one byte of an answer came back: the server cannot have acted on it, whatever
// its method. That is so when, just before sending, the kept connection is found closed by the
// server (something to read on an idle connection: its close_notify or FIN), or when the first
// write of the request fails (CURLE_SEND_ERROR with no byte written). A request any byte of
// which went out is never sent again, by this class or by libcurl: libcurl would on its own
// send again a request that went out whole on a kept connection and got no answer (a POST the
// server may have carried out), and that resend is refused, so such a request fails as a
// network error.
class HttpRequest {
 public:
  // Answers larger than this are cut off and reported as a network error.
  static constexpr std::size_t MAX_ANSWER_BYTES = 16 * 1024 * 1024;

  // `timeoutSeconds` bounds the whole exchange; the settings' stallTimeoutSeconds the connection
  // (TCP and TLS) and any stretch without a byte moving either way; past either the request is
  // a network error. Their idleConnectionSeconds bounds how long a kept connection may have
  // been idle to carry this request.
  HttpRequest(const std::string& url, HttpMethod method, long timeoutSeconds, const ServerSettings& settings,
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
  // For a transfer that ended with `result`: true, once, when the rule above sends the request
  // again; the handle is then ready to run once more, on a new connection, and says why in the
  // log. False otherwise.
  bool sendAgainOnNewConnection(CURLcode result);
  // Records the outcome of the finished transfer; CURLE_OK when it ran to the end.
  void finish(CURLcode result);
  // Records a failure to start the transfer.
  void fail(std::string error);

  const std::string& text() const { return received_; }
  const std::optional<std::string>& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  bool isNetworkError() const { return networkError_; }
  bool isHttpError() const { return !networkError_ && responseCode_ >= 400; }
  // The handshake failed because the certificate did not carry the pinned key.
  bool isCertificateRefused() const { return certificateRefused_; }

 private:
  template <class Value>
  void set(CURLoption option, Value value);
  void appendHeaderLine(const char* line);
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* request);
  static int onBeforeSending(void* request, char* remoteIp, char* localIp, int remotePort, int localPort);
  static CURLcode onTlsContext(CURL* easy, void* tlsContext, void* handler);

  CustomCertificateHandler certificateHandler_;
  std::string target_;  // method and URL, for the log
  CurlHeaderList headers_;
  std::string body_;
  std::string received_;
  bool tooLarge_ = false;
  std::array<char, CURL_ERROR_SIZE> errorBuffer_{};
  std::optional<std::string> setupError_;
  std::optional<std::string> error_;
  long responseCode_ = 0;
  bool networkError_ = false;
  bool certificateRefused_ = false;
  // What the transfer's attempts found, libcurl making one attempt per connection it tries.
  int attempts_ = 0;
  bool keptConnection_ = false;  // the first attempt's connection was kept from an earlier request
  bool foundClosed_ = false;     // ... and the server had closed it before the request went out
  bool resendRefused_ = false;   // libcurl meant to send the request once more by itself
  bool sentAgain_ = false;
  CurlEasy easy_;  // last, so it goes first: it points at the buffers above
};

}  // namespace gloomward
