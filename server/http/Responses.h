#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "model/JsonFwd.h"
#include "server/http/HttpMessage.h"

namespace gloomward::server {

// A refusal a handler throws; the router answers it with the status and the message as
// plain text.
class HttpRefusal : public std::runtime_error {
 public:
  HttpRefusal(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

// A success with a JSON body.
void sendJson(HttpResponse& response, const Json& body);
// A success whose JSON was written once in advance (the catalogues).
void sendJsonText(HttpResponse& response, const std::string& json);
// Any answer with a plain-text body: refusals, and GET "/time".
void sendText(HttpResponse& response, int status, std::string_view text);

}  // namespace gloomward::server
