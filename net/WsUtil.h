#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/HttpRequestManager.h"
#include "net/JsonHelper.h"

namespace gloomward {

// The login token and the entry points of every request to the game server. Each request
// captures the token held when it is made; a later SetToken or ClearToken does not change it.
// Callbacks run on the main thread in a later frame (HttpRequestManager says which outcomes
// reach them). A request needs a running engine::Engine; without one it throws
// std::logic_error.
class WsUtil {
 public:
  // The login token; empty (or absent) when no player is logged in.
  static const std::optional<std::string>& token() { return token_; }
  // Stores the token. It is never written to the log.
  static void SetToken(std::string token);
  // Writes "Clear Token" to the log and forgets the token.
  static void ClearToken();
  static bool HasToken();

  // Every GET has the common error handling.
  static void GET(const std::string& url, ResponseCallback callback);
  // Sends exactly "{}".
  static void POST(const std::string& url, ResponseCallback callback, bool handleErr);
  static void POST(const std::string& url, std::string_view data, ResponseCallback callback, bool handleErr);
  template <JsonRecordType T>
  static void POST(const std::string& url, const T& data, ResponseCallback callback, bool handleErr) {
    POST(url, std::string_view(JsonHelper::ToJson(data)), std::move(callback), handleErr);
  }

 private:
  static inline std::optional<std::string> token_;
};

}  // namespace gloomward
