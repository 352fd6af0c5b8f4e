#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "net/None.h"
#include "net/Parser.h"
#include "net/PathParam.h"
#include "net/URL.h"
#include "net/WsUtil.h"

namespace gloomward {

// The typed road to the game server for answers of record type T (None when the answer is not
// read). Stateless: make one per call. Paths start with "/"; parameters from outside are
// appended encoded, with pathParam or formatPath (net/PathParam.h).
//
// On failure: every operation but the two with an `error` callback leaves failures to the
// common handling (a log line and a dialog back to "Splash") and never calls success. The two
// with `error` call it for an HTTP error (status and server text in the response); a network
// failure shows the connection dialog and calls neither. An answer that does not read as T
// calls neither and ends like a network failure (FailureReporter).
template <class T>
class Repository {
 public:
  using OnSuccess = typename Parser<T>::OnSuccess;
  using OnList = typename Parser<T>::OnList;
  using OnDone = typename Parser<T>::OnDone;
  using OnError = typename Parser<T>::OnError;
  using OnText = std::function<void(const std::string&)>;

  // The base URL in use followed by `path`.
  static std::string Url(std::string_view path) { return URL::WS_URL() + std::string(path); }

  void Get(std::string_view path, OnSuccess success) const { WsUtil::GET(Url(path), Success(std::move(success))); }

  // The answer must be {"items": [...]}.
  void GetList(std::string_view path, OnList success) const { WsUtil::GET(Url(path), SuccessList(std::move(success))); }

  void GetPlainText(std::string_view path, OnText success) const {
    WsUtil::GET(Url(path), [success = std::move(success)](const GameResponse& response) {
      if (success) success(response.text);
    });
  }

  // The answer is not read.
  template <JsonRecordType VO>
  void Post(std::string_view path, const VO& vo, OnDone success) const {
    WsUtil::POST(Url(path), vo, IgnoreAnswer(std::move(success)), true);
  }

  template <JsonRecordType VO>
  void Post(std::string_view path, const VO& vo, OnSuccess success) const {
    WsUtil::POST(Url(path), vo, Success(std::move(success)), true);
  }

  // Sends "{}".
  void Post(std::string_view path, OnSuccess success) const {
    WsUtil::POST(Url(path), Success(std::move(success)), true);
  }

  // Sends "{}"; the answer is not read.
  void Post(std::string_view path, OnDone success) const {
    WsUtil::POST(Url(path), IgnoreAnswer(std::move(success)), true);
  }

  template <JsonRecordType VO>
  void Post(std::string_view path, const VO& vo, OnSuccess success, OnError error) const {
    WsUtil::POST(Url(path), vo, SuccessError(std::move(success), std::move(error)), false);
  }

  template <JsonRecordType VO>
  void Post(std::string_view path, const VO& vo, OnDone success, OnError error) const {
    WsUtil::POST(Url(path), vo, SuccessError(std::move(success), std::move(error)), false);
  }

 private:
  static ResponseCallback Success(OnSuccess success) { return Parser<T>().ProcessResponse(std::move(success)); }
  static ResponseCallback SuccessList(OnList success) { return Parser<T>().ProcessResponseList(std::move(success)); }
  static ResponseCallback SuccessError(OnSuccess success, OnError error) {
    return Parser<T>().ProcessSuccessError(std::move(success), std::move(error));
  }
  static ResponseCallback SuccessError(OnDone success, OnError error) {
    return Parser<T>().ProcessSuccessError(std::move(success), std::move(error));
  }
  static ResponseCallback IgnoreAnswer(OnDone success) {
    return [success = std::move(success)](const GameResponse&) {
      if (success) success();
    };
  }
};

}  // namespace gloomward
