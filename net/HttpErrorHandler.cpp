/*
 * Logs a failed request, then passes it to at most one method of the current FailureReporter,
 * chosen by the kind of failure.
 */
#include "net/HttpErrorHandler.h"

#include "engine/core/Log.h"
#include "net/FailureReporter.h"

namespace gloomward {

void HttpErrorHandler::HandleHttpError(const GameResponse& response, bool handleErr) {
  LogError(response);
  // Tested first because a refused certificate also counts as a network error and would otherwise
  // be reported as a lost connection.
  if (response.isCertificateRefused) {
    FailureReporter::current().ServerNotVerified(response.error.value_or("the certificate was refused"));
    return;
  }
  if (response.isNetworkError) {
    FailureReporter::current().ConnectionFailed(response.error.value_or("no answer"));
    return;
  }
  // With handleErr false, an HTTP error ends at the log line.
  if (handleErr) FailureReporter::current().Refused(response.text);
}

void HttpErrorHandler::HandleUnreadableAnswer(const std::string& why) {
  engine::Log::error("HttpError: unreadable answer: " + why);
  FailureReporter::current().ConnectionFailed(why);
}

void HttpErrorHandler::LogError(const GameResponse& response) {
  engine::Log::error("HttpError:" + response.ToString());
}

}  // namespace gloomward
