#pragma once

#include <string>
#include <string_view>

namespace gloomward::server {

// The request line of the log: method, path, status and milliseconds, for example
// "GET /chars 200 3ms". Only the path is shown (never the query, headers or body), with
// control characters escaped so a path cannot forge log lines.
std::string requestLogLine(std::string_view method, std::string_view path, int status, long long milliseconds);

}  // namespace gloomward::server
