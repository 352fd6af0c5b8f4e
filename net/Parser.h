#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "net/GameResponse.h"
#include "net/HttpRequestManager.h"
#include "net/JsonHelper.h"
#include "ui/DialogUtil.h"

namespace gloomward {

// Builds the response callbacks that Repository<T> hands to WsUtil: they read the answer as
// T (or a list of T) and call the feature's success. An answer that does not read as T throws
// from the callback; the request's callback boundary logs it, and success is not called.
template <class T>
class Parser {
 public:
  using OnSuccess = std::function<void(T)>;
  using OnList = std::function<void(std::vector<T>)>;
  using OnDone = std::function<void()>;
  using OnError = std::function<void(const GameResponse&)>;

  ResponseCallback ProcessResponse(OnSuccess success) const {
    return [success = std::move(success)](const GameResponse& response) { ParseSuccess(success, response); };
  }

  ResponseCallback ProcessResponseList(OnList success) const {
    return [success = std::move(success)](const GameResponse& response) {
      auto list = JsonHelper::FromJsonList<T>(response.text);
      if (success) success(std::move(list));
    };
  }

  ResponseCallback ProcessSuccessError(OnDone success, OnError error) const {
    return [success = std::move(success), error = std::move(error)](const GameResponse& response) {
      if (response.IsError())
        ParseError(error, response);
      else if (success)
        success();
    };
  }

  ResponseCallback ProcessSuccessError(OnSuccess success, OnError error) const {
    return [success = std::move(success), error = std::move(error)](const GameResponse& response) {
      if (response.IsError())
        ParseError(error, response);
      else
        ParseSuccess(success, response);
    };
  }

  static void ParseSuccess(const OnSuccess& success, const GameResponse& response) {
    T record = JsonHelper::FromJson<T>(response.text);
    if (success) success(std::move(record));
  }

  // A network failure shows the connection dialog and goes no further; an HTTP error goes to
  // `error` with the server's text and status.
  static void ParseError(const OnError& error, const GameResponse& response) {
    if (response.isNetworkError) {
      DialogUtil::ShowConnectionDialog();
      return;
    }
    if (error) error(response);
  }
};

}  // namespace gloomward
