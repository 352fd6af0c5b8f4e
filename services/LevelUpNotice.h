#pragma once

#include <utility>

namespace gloomward {

// Set when a reward raised the character's level, so the level-up panel is shown once, the
// next time the player is back on the map.
class LevelUpNotice {
 public:
  static void LevelUp() { levelUp = true; }
  // Whether a level-up waits to be shown; clears it.
  static bool Take() { return std::exchange(levelUp, false); }

 private:
  static inline bool levelUp = false;
};

}  // namespace gloomward
