/*
 * Runs one exchange with the server. DoGet and DoPost build the request, and DoRequest adds the
 * token and queues it on the current Transport. Once the transfer has ended, Complete turns the
 * request into a GameResponse, passes it to the common error handling and then, where allowed, to
 * the callback.
 */
#include "net/HttpRequestManager.h"

#include "net/HttpErrorHandler.h"
#include "net/HttpRequest.h"
#include "net/ServerSettings.h"
#include "net/Transport.h"

namespace gloomward {

HttpRequestManager::HttpRequestManager(std::string url, const std::optional<std::string>& token,
                                       ResponseCallback callback)
    : callback(std::move(callback)), url(std::move(url)), token(token.value_or("")) {}

HttpRequestManager::~HttpRequestManager() = default;

void HttpRequestManager::DoGet(bool handleErr) {
  request =
      std::make_unique<HttpRequest>(url, HttpMethod::Get, TIMEOUT, ServerSettings::effective(), certificateHandler);
  DoRequest(handleErr);
}

void HttpRequestManager::DoPost(std::optional<std::string_view> data, bool handleErr) {
  request =
      std::make_unique<HttpRequest>(url, HttpMethod::Post, TIMEOUT, ServerSettings::effective(), certificateHandler);
  if (data) request->setBody(*data);
  request->setHeader("Content-Type", "application/json");
  DoRequest(handleErr);
}

void HttpRequestManager::DoRequest(bool handleErr) {
  request->setHeader("jwt", token);
  // The transport holds only a plain pointer to the request, so the captured shared pointer keeps
  // this manager, and with it the request, alive until Complete has run.
  Transport::current().send(*request, [self = shared_from_this(), handleErr] { self->Complete(handleErr); });
}

void HttpRequestManager::Complete(bool handleErr) {
  // BuildResponse reads through the request pointer, so it must come before the reset.
  const GameResponse response = BuildResponse();
  request.reset();
  ProcessResponse(response, handleErr);
  if (callback && (!response.IsError() || !handleErr)) callback(response);
}

GameResponse HttpRequestManager::BuildResponse() const {
  return {request->text(),        request->error(),          request->responseCode(),
          request->isHttpError(), request->isNetworkError(), request->isCertificateRefused()};
}

void HttpRequestManager::ProcessResponse(const GameResponse& response, bool handleErr) const {
  if (response.IsError()) HttpErrorHandler::HandleHttpError(response, handleErr);
}

}  // namespace gloomward
