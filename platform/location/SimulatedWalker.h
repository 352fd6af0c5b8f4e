#pragma once

#include "platform/location/LocationProvider.h"

namespace platform {

// A player walking without a receiver: the arrow keys (or W, A, S, D) held in the running
// engine walk north, south, west and east at walking speed; two keys at once walk the
// diagonal at the same speed. It reports its starting point first, then every step.
class SimulatedWalker : public LocationProvider {
 public:
  static constexpr double WALKING_SPEED = 1.4;  // metres per second

  explicit SimulatedWalker(Location start) : position_(start) {}

 private:
  void advance(double seconds) override;
  void placedAt(Location at) override { position_ = at; }

  Location position_;
};

}  // namespace platform
