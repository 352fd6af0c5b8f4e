#pragma once

#include <chrono>
#include <cstdint>

namespace gloomward::server {

// The server clock, Unix milliseconds.
inline int64_t unixMillisNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The server clock, Unix seconds.
inline int64_t unixSecondsNow() { return unixMillisNow() / 1000; }

}  // namespace gloomward::server
