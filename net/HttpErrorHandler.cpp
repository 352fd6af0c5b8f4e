#include "net/HttpErrorHandler.h"

#include "engine/core/Log.h"
#include "ui/DialogUtil.h"

namespace gloomward {

void HttpErrorHandler::HandleHttpError(const GameResponse& response, bool handleErr) {
  LogError(response);
  if (response.isNetworkError) {
    DialogUtil::ShowConnectionDialog();
    return;
  }
  if (handleErr) DialogUtil::ShowErrorDialog("Error", response.text);
}

void HttpErrorHandler::LogError(const GameResponse& response) {
  engine::Log::error("HttpError:" + response.ToString());
}

}  // namespace gloomward
