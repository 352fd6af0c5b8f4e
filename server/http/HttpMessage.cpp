/*
 * Looks up headers and query values in a request on demand, scanning the stored text at each call.
 */
#include "server/http/HttpMessage.h"

#include <strings.h>

#include "server/http/PercentEncoding.h"

namespace gloomward::server {

std::string HttpRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  }
  return {};
}

std::vector<std::string> HttpRequest::queryValues(std::string_view name) const {
  std::vector<std::string> values;
  const size_t question = target.find('?');
  if (question == std::string::npos) return values;
  std::string_view query(target);
  // For "/a?x=1#f" the length is 6 - 2 - 1 = 3, giving "x=1". Without a "#", npos leaves a huge
  // length, which substr cuts to the end.
  query = query.substr(question + 1, query.find('#', question) - question - 1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const size_t equals = pair.find('=');
    // Names are decoded before comparing, so "%61=1" counts for "a".
    const auto key = percentDecode(pair.substr(0, equals), true);
    if (key && *key == name) {
      // A malformed value is no value: the caller sees it missing, never half-decoded.
      if (auto value = percentDecode(equals == std::string_view::npos ? "" : pair.substr(equals + 1), true)) {
        values.push_back(std::move(*value));
      }
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return values;
}

}  // namespace gloomward::server
