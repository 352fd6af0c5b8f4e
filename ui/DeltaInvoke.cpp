/*
 * Adds up frame times and runs a callback once the sum reaches the limit; both Increment overloads
 * feed the same sum.
 */
#include "ui/DeltaInvoke.h"

#include "engine/core/Clock.h"

namespace gloomward {

DeltaInvoke::DeltaInvoke(float max, std::function<void()> callback) : max_(max), callback_(std::move(callback)) {}

void DeltaInvoke::Increment() { Increment(engine::Clock::current().deltaTime()); }

void DeltaInvoke::Increment(float delta) {
  sumDelta_ += delta;
  if (sumDelta_ < max_) return;
  // Reset before the call, so a callback that itself calls Increment counts from zero.
  sumDelta_ = 0;
  if (callback_) callback_();
}

}  // namespace gloomward
