/*
 * Fills in status, content type and body of a response, leaving its other headers alone.
 */
#include "server/http/Responses.h"

#include "model/Json.h"

namespace gloomward::server {

void sendJson(HttpResponse& response, const Json& body) {
  // Compact output; bytes that are not valid UTF-8 become U+FFFD, where dump would throw by
  // default.
  sendJsonText(response, body.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void sendJsonText(HttpResponse& response, const std::string& json) {
  response.status = 200;
  response.contentType = "application/json; charset=utf-8";
  response.body = json;
}

void sendText(HttpResponse& response, int status, std::string_view text) {
  response.status = status;
  response.contentType = "text/plain; charset=utf-8";
  response.body = std::string(text);
}

}  // namespace gloomward::server
