#pragma once

#include <cstddef>
#include <string>

namespace gloomward::server {

// A new identifier from the system's random source: `bytes` random bytes written in lower-case
// hexadecimal. Needs sodium_init() to have run.
std::string randomHexId(size_t bytes = 12);

}  // namespace gloomward::server
