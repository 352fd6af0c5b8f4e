#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The device's wall clock in Unix milliseconds (UTC). Tests replace its source to move time.
class DeviceClock {
 public:
  static std::int64_t nowMs();
  // nullptr restores the system clock.
  static void setSource(std::function<std::int64_t()> source);
};

}  // namespace platform
