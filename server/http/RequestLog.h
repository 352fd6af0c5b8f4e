#pragma once

#include <string>
#include <string_view>

namespace gloomward::server {

// The request line of the log: method, path, status and milliseconds, for example
// "GET /chars 200 3ms". Only the path is shown (never the query, headers or body), escaped
// as below so a path cannot forge log lines.
std::string requestLogLine(std::string_view method, std::string_view path, int status, long long milliseconds);

// `text` with control characters, backslashes and bytes past ASCII written as \x0a, so that
// what a client sent cannot forge log lines or leave bytes in them that are not text.
std::string escapedForLog(std::string_view text);

}  // namespace gloomward::server
