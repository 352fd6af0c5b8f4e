/*
 * Builds the text of request log lines, passing the client's path through an escape first.
 */
#include "server/http/RequestLog.h"

#include <cstdio>

namespace gloomward::server {

std::string escapedForLog(std::string_view text) {
  std::string line;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || c == '\\') {
      // Five bytes hold a backslash, "x", two hex digits and the closing NUL: a line feed gives
      // \x0a.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      line += escaped;
    } else {
      line += c;
    }
  }
  return line;
}

std::string requestLogLine(std::string_view method, std::string_view path, int status, long long milliseconds) {
  std::string line(method);
  line += ' ' + escapedForLog(path);
  line += ' ' + std::to_string(status);
  // A negative time prints as "-": "GET /chars 200 -".
  line += milliseconds < 0 ? std::string(" -") : ' ' + std::to_string(milliseconds) + "ms";
  return line;
}

}  // namespace gloomward::server
