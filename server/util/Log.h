#pragma once

#include <string_view>

namespace gloomward::server {

// One line to standard output, whole even when several threads write at once. Never hand it a
// token, a password or a request body.
void logInfo(std::string_view line);

// One line to standard error, with the same guarantee.
void logError(std::string_view line);

}  // namespace gloomward::server
