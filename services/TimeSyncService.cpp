/*
 * Asks the server for its time and stores how far the device clock is ahead of it.
 */
#include "services/TimeSyncService.h"

#include <charconv>

#include "net/HttpErrorHandler.h"
#include "net/Repository.h"
#include "platform/DeviceClock.h"

namespace gloomward {

void TimeSyncRepo::SyncTime(std::function<void(const std::string&)> success) {
  Repository<None>().GetPlainText("/time", std::move(success));
}

void TimeSyncService::SyncTime(std::function<void()> success) {
  TimeSyncRepo::SyncTime([success = std::move(success)](const std::string& text) {
    // Read when the answer arrives, so the answer's travel time counts into diff. With the device
    // at 10500 and the server at 10000, diff is 500 and Fix(20000) gives 20500.
    std::int64_t deviceNow = UnixDateTime();
    std::int64_t serverNow = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), serverNow);
    // from_chars stops at the first non-digit and would take "12x" as 12; the end test rejects
    // that, and diff keeps its old value.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) {
      HttpErrorHandler::HandleUnreadableAnswer("the server time \"" + text.substr(0, 40) +
                                               "\" is not a whole number of milliseconds");
      return;
    }
    diff = deviceNow - serverNow;
    if (success) success();
  });
}

std::int64_t TimeSyncService::UnixDateTime() { return platform::DeviceClock::nowMs(); }

}  // namespace gloomward
