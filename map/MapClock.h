#pragma once

#include <cstdint>
#include <functional>

namespace gloomward {

// The map's clock for lifetimes, refresh ages and disable times: the engine's game time in
// milliseconds, which only moves forward (a wall clock set back by the player or by the
// network time service would revive expired monsters or keep a left quadrant for ever).
class MapClock {
 public:
  static int64_t nowMs();
  // Tests move time themselves; nullptr goes back to the engine's clock.
  static void setSource(std::function<int64_t()> source);
};

}  // namespace gloomward
