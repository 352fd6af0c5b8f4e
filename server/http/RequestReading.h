#pragma once

#include <optional>
#include <string>

#include "server/http/Beast.h"
#include "server/http/HttpLimits.h"
#include "server/http/HttpMessage.h"

namespace gloomward::server {

// A parser held to the head and body limits: past them it fails with header_limit or
// body_limit (a Content-Length over the body limit fails it before the body is read).
void applyLimits(RequestParser& parser, const HttpLimits& limits);

// The answer to a parse failure: 431 past the head size, 413 past the body size, 400 for
// anything else that is not HTTP. Nothing for a connection that ended or timed out, which
// gets no answer.
std::optional<HttpResponse> readFailureAnswer(const beast::error_code& error, const HttpLimits& limits);

// What a whole head says before its body is read: 431 for more header lines than allowed.
std::optional<HttpResponse> headRefusal(const BeastRequest& head, const HttpLimits& limits);

// The request as handlers see it.
HttpRequest toHttpRequest(BeastRequest&& message, std::string remoteAddress);

// The answer as it goes out, kept open for the next request or not.
BeastResponse toBeastResponse(HttpResponse&& response, unsigned version, bool keepAlive);

}  // namespace gloomward::server
