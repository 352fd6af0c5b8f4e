#pragma once

#include <string>

#include "net/GameResponse.h"

namespace gloomward {

// The common handling of a failed request: a log line, then a report to the player through
// the reporter the interface installed (FailureReporter).
class HttpErrorHandler {
 public:
  // Logs the failure; then, whatever handleErr says, a refused certificate is reported as a
  // server that could not be verified and any other network failure as a connection failure;
  // an HTTP error is reported as a refusal with the server's text when handleErr is true.
  static void HandleHttpError(const GameResponse& response, bool handleErr = true);
  // An answer that arrived but cannot be used, `why` saying what was expected: logged, then
  // reported as a connection failure, like an answer that never came, so the road that waited
  // for it ends on the connection dialog instead of waiting for ever.
  static void HandleUnreadableAnswer(const std::string& why);
  // Writes "HttpError:" and the response's text form to the error log.
  static void LogError(const GameResponse& response);
};

}  // namespace gloomward
