#include "server/storage/DatabaseUrl.h"

namespace gloomward::server {
namespace {

// The query with every "password=..." parameter taken out.
std::string queryWithoutPassword(const std::string& query) {
  std::string kept;
  size_t start = 0;
  while (start <= query.size()) {
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string parameter = query.substr(start, end - start);
    if (!parameter.empty() && !parameter.starts_with("password=") && parameter != "password") {
      kept += (kept.empty() ? "" : "&") + parameter;
    }
    start = end + 1;
  }
  return kept;
}

}  // namespace

bool isPostgresUrl(const std::string& url) {
  return url.starts_with("postgresql://") || url.starts_with("postgres://");
}

std::string withoutPassword(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const size_t userStart = scheme + 3;
  const size_t queryStart = url.find('?', userStart);
  std::string result = url.substr(0, queryStart);
  // The user part ends at the last '@' and its password starts at the first ':'; a password
  // may hold '@' or '/' unencoded, so nothing before that '@' counts as host or path.
  if (const size_t at = result.rfind('@'); at != std::string::npos && at > userStart) {
    if (const size_t colon = result.find(':', userStart); colon < at) result.erase(colon, at - colon);
  }
  if (queryStart != std::string::npos) {
    const std::string query = queryWithoutPassword(url.substr(queryStart + 1));
    if (!query.empty()) result += "?" + query;
  }
  return result;
}

}  // namespace gloomward::server
