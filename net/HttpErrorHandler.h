#pragma once

#include "net/GameResponse.h"

namespace gloomward {

// The common handling of a failed request.
class HttpErrorHandler {
 public:
  // Logs the failure; then a network failure shows the connection dialog (whatever handleErr
  // says), and an HTTP error shows the "Error" dialog with the server's text when handleErr is
  // true. Both dialogs lead back to "Splash".
  static void HandleHttpError(const GameResponse& response, bool handleErr = true);
  // Writes "HttpError:" and the response's text form to the error log.
  static void LogError(const GameResponse& response);
};

}  // namespace gloomward
