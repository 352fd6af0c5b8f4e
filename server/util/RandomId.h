#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gloomward::server {

// A new identifier from the system's random source: `bytes` random bytes written in lower-case
// hexadecimal. Needs sodium_init() to have run.
std::string randomHexId(size_t bytes = 12);
// 64 bits from the same source, for a fight's seed.
uint64_t randomSeed();

}  // namespace gloomward::server
