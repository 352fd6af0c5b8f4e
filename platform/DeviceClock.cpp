/*
 * Gives Unix time in milliseconds from a replaceable source, or from the system clock when that
 * source is empty.
 */
#include "platform/DeviceClock.h"

#include <chrono>

namespace platform {
namespace {

std::function<std::int64_t()>& source() {
  static std::function<std::int64_t()> s;
  return s;
}

}  // namespace

std::int64_t DeviceClock::nowMs() {
  // An empty std::function tests false.
  if (source()) return source()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void DeviceClock::setSource(std::function<std::int64_t()> s) { source() = std::move(s); }

}  // namespace platform
