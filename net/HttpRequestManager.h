#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/CustomCertificateHandler.h"
#include "net/GameResponse.h"

namespace gloomward {

class HttpRequest;

using ResponseCallback = std::function<void(const GameResponse&)>;

// One request to the game server, from sending to its callback. Made with std::make_shared
// for each call (WsUtil does this); the transfer keeps it until its callback has run.
//
// GET sends no body and no "Content-Type"; POST sends its body with "Content-Type:
// application/json". Both send "jwt" with the token captured when the manager was made (empty
// before login) and no other header. With handleErr true a failed request gets the common
// error handling (HttpErrorHandler) and never reaches the callback; with handleErr false the
// callback gets every outcome (a network failure still shows the connection dialog).
class HttpRequestManager : public std::enable_shared_from_this<HttpRequestManager> {
 public:
  // seconds (about 67 minutes), not milliseconds: the whole exchange. A connection that stalls
  // fails much sooner, after ServerSettings::stallTimeoutSeconds.
  static constexpr int TIMEOUT = 4000;

  // An absent token travels as the empty string. `callback` may be empty.
  HttpRequestManager(std::string url, const std::optional<std::string>& token, ResponseCallback callback);
  ~HttpRequestManager();
  HttpRequestManager(const HttpRequestManager&) = delete;
  HttpRequestManager& operator=(const HttpRequestManager&) = delete;

  void DoGet(bool handleErr);
  // `data`, when present, is the body as UTF-8; POST without data sends an empty body.
  void DoPost(std::optional<std::string_view> data, bool handleErr);

  // The finished request's outcome.
  GameResponse BuildResponse() const;
  // The common error handling when the response is a failure; nothing otherwise.
  void ProcessResponse(const GameResponse& response, bool handleErr) const;

 private:
  void DoRequest(bool handleErr);
  void Complete(bool handleErr);

  std::unique_ptr<HttpRequest> request;  // in flight; empty before sending and after completion
  ResponseCallback callback;
  std::string url;
  std::string token;
  CustomCertificateHandler certificateHandler;
};

}  // namespace gloomward
