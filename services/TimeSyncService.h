#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gloomward {

// GET "/time": the server's clock as plain text, Unix milliseconds.
class TimeSyncRepo {
 public:
  static void SyncTime(std::function<void(const std::string&)> success);
};

// The difference between the device clock and the server's, measured once per start-up road,
// so server time stamps can be shown as device times.
class TimeSyncService {
 public:
  static constexpr std::int32_t MINUTE = 60000;  // milliseconds per minute

  static inline std::int64_t diff = 0;  // device clock − server clock, ms; 0 before the first answer

  // One of the start-up loaders. An answer that is not a whole number is a failed request
  // (connection dialog, back to "Splash") and `success` is not called.
  static void SyncTime(std::function<void()> success);
  // The device clock now, Unix ms.
  static std::int64_t UnixDateTime();
  // A server time stamp in the device clock.
  static std::int64_t Fix(std::int64_t serverTime) { return serverTime + diff; }
  // A device time in the server clock.
  static std::int64_t Defix(std::int64_t deviceTime) { return deviceTime - diff; }
  // Milliseconds from now until the server time stamp (negative once it has passed).
  static std::int64_t GetSpan(std::int64_t serverTime) { return Fix(serverTime) - UnixDateTime(); }
};

}  // namespace gloomward
