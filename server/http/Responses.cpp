#include "server/http/Responses.h"

#include "model/Json.h"

namespace gloomward::server {

void sendJson(httplib::Response& response, const Json& body) {
  sendJsonText(response, body.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void sendJsonText(httplib::Response& response, const std::string& json) {
  response.status = 200;
  response.set_content(json, "application/json; charset=utf-8");
}

void sendText(httplib::Response& response, int status, std::string_view text) {
  response.status = status;
  response.set_content(std::string(text), "text/plain; charset=utf-8");
}

}  // namespace gloomward::server
