#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/GameResponse.h"
#include "net/HttpErrorHandler.h"
#include "net/HttpRequestManager.h"
#include "net/JsonHelper.h"

namespace gloomward {

// Builds the response callbacks that Repository<T> hands to WsUtil: they read the answer as
// T (or a list of T) and call the feature's success. An answer that does not read as T is a
// failed request: it is reported as a connection failure (HttpErrorHandler) and success is not
// called.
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
      auto list = ReadAnswer([&] { return JsonHelper::FromJsonList<T>(response.text); });
      if (list && success) success(std::move(*list));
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
    auto record = ReadAnswer([&] { return JsonHelper::FromJson<T>(response.text); });
    if (record && success) success(std::move(*record));
  }

  // A network failure goes no further: the common handling has already reported it as a
  // connection failure. An HTTP error goes to `error` with the server's text and status.
  static void ParseError(const OnError& error, const GameResponse& response) {
    if (response.isNetworkError) return;
    if (error) error(response);
  }

 private:
  // What `read` makes of the answer; nothing, once reported, when it does not read.
  template <class Read>
  static auto ReadAnswer(const Read& read) -> std::optional<decltype(read())> {
    try {
      return read();
    } catch (const std::exception& e) {
      HttpErrorHandler::HandleUnreadableAnswer("the answer is not the record asked for: " +
                                               JsonHelper::WhyUnreadable(e));
      return std::nullopt;
    }
  }
};

}  // namespace gloomward
