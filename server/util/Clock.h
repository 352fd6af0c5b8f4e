#pragma once

#include <cstdint>

namespace gloomward::server {

// Shifts every reading of the server clock by `offsetMs` (setting "clockOffsetMs"), so tests can
// move the server's time forward without waiting. Set once at start, before any request.
void setClockOffsetMillis(int64_t offsetMs);

// The server clock, Unix milliseconds, with the offset applied.
int64_t unixMillisNow();

// The server clock, Unix seconds.
inline int64_t unixSecondsNow() { return unixMillisNow() / 1000; }

}  // namespace gloomward::server
