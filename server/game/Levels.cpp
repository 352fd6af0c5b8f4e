/*
 * Computes the experience curve, its inverse and a power rating.
 */
#include "server/game/Levels.h"

#include <cmath>

namespace gloomward::server {

int32_t experienceForLevel(int32_t lv) {
  if (lv < 2) return 0;
  // Level 2 needs 1.0 * 20 = 20, level 3 needs 1.65 * 67.5 = 111.375, rounded to 111.
  const double level = lv;
  // std::nearbyint rounds halves to the even neighbour under the default rounding mode.
  return static_cast<int32_t>(std::nearbyint(((level - 2) * 0.65 + 1.0) * (level * level * level * 2.5)));
}

// Climbs until a threshold exceeds `exp`: 50 passes 20 but not 111, giving level 2.
int32_t levelFromExperience(int32_t exp, int32_t maxLevel) {
  if (exp <= 0) return 1;
  for (int32_t lv = 1;; ++lv) {
    if (lv > maxLevel) return maxLevel;
    if (exp < experienceForLevel(lv)) return lv - 1;
  }
}

int32_t powerOf(const Attr& attr) {
  const double power = attr.atk * 1.5 + attr.def * 1.4 + attr.hp * 0.5 + attr.agi * 1.4 +
                       attr.magic * 2.0 + attr.dodge * 2.0 + attr.critical * 2.0;
  // The cast drops the fraction instead of rounding.
  return static_cast<int32_t>(power);
}

}  // namespace gloomward::server
