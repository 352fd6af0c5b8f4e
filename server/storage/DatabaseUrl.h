#pragma once

#include <string>

namespace gloomward::server {

// Whether the database setting names a PostgreSQL server ("postgresql://..." or "postgres://...").
bool isPostgresUrl(const std::string& url);

// The URL as it may stand in a log line or an error: the password of its user part and any
// "password" parameter left out.
std::string withoutPassword(const std::string& url);

}  // namespace gloomward::server
