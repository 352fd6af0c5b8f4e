#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gloomward::server {

// One request as the front end read it: the head within its limits and the whole body.
struct HttpRequest {
  std::string method;  // as sent: "GET"
  std::string target;  // as sent, still percent-encoded, query included
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The client's IP address, "127.0.0.1": the peer's, or the one a balancer's PROXY line named.
  std::string remoteAddress;

  // The first header of this name, without regard to case; empty when there is none.
  std::string header(std::string_view name) const;
  // Every value the query gives `name`, percent-decoded ("+" is a space), in order.
  std::vector<std::string> queryValues(std::string_view name) const;
};

// One answer: a status, a typed body, and any further headers.
struct HttpResponse {
  int status = 200;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace gloomward::server
