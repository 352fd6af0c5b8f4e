#pragma once

#include <optional>

#include "platform/location/LocationProvider.h"

namespace platform {

// A player walking without a receiver: the arrow keys (or W, A, S, D) held in the running
// engine walk north, south, west and east at walking speed; two keys at once walk the
// diagonal at the same speed. Without keys it can walk towards a point (the map's drag of the
// avatar), at the same speed, stopping there. It reports its starting point first, then every
// step.
class SimulatedWalker : public LocationProvider {
 public:
  static constexpr double WALKING_SPEED = 1.4;  // metres per second

  explicit SimulatedWalker(Location start) : position_(start) {}

  // Walks towards `target` until it is there or a walking key is held.
  void walkTowards(std::optional<Location> target) { target_ = target; }

 private:
  void advance(double seconds) override;
  void placedAt(Location at) override { position_ = at; }

  Location position_;
  std::optional<Location> target_;
};

}  // namespace platform
