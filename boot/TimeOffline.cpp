/*
 * Compares the device clock between one-second ticks and reports a gap that is too long.
 */
#include "boot/TimeOffline.h"

#include "platform/DeviceClock.h"
#include "ui/DialogUtil.h"

namespace gloomward {

void TimeOffline::start() {
  lastUpdate = platform::DeviceClock::nowMs();
  invokeRepeating([this] { UpdateTick(); }, 1, 1);
}

void TimeOffline::UpdateTick() {
  std::int64_t now = platform::DeviceClock::nowMs();
  bool frozen = lastUpdate + OFFLINE_LIMIT_MS <= now;
  // Moved on even after a long gap, so one freeze raises one dialog.
  lastUpdate = now;
  if (frozen) DialogUtil::ShowErrorDialog("Reconnecting", "Connection Lost.");
}

}  // namespace gloomward
