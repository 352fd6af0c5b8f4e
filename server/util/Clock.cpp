/*
 * Adds one process-wide offset to the system clock; the offset is atomic, so any thread may read
 * the time without a lock.
 */
#include "server/util/Clock.h"

#include <atomic>
#include <chrono>

namespace gloomward::server {
namespace {

std::atomic<int64_t> clockOffsetMs{0};

}  // namespace

void setClockOffsetMillis(int64_t offsetMs) { clockOffsetMs.store(offsetMs); }

int64_t unixMillisNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + clockOffsetMs.load();
}

}  // namespace gloomward::server
