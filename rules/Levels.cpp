/*
 * Turns total experience into a level by walking the curve up from level 1, and measures progress
 * between two points of that curve.
 */
#include "rules/Levels.h"

#include "rules/Rounding.h"

namespace gloomward {

int64_t ExpForLevel(int32_t lv) {
  if (lv < 2) return 0;
  const double level = lv;
  const double need = ((level - 2) * 0.65 + 1.0) * (level * level * level * 2.5);
  return static_cast<int64_t>(RoundHalfToEven(need));
}

int32_t LevelFromExp(int32_t exp, int32_t maxLevel) {
  if (exp <= 0) return 1;
  for (int32_t lv = 1;; ++lv) {
    if (lv > maxLevel) return maxLevel;
    // With 50 experience, level 2 needs 20 and level 3 needs 111, so the walk stops at 3 and
    // returns 2.
    if (exp < ExpForLevel(lv)) return lv - 1;
  }
}

int64_t ExpIntoLevel(int32_t exp, int32_t maxLevel) { return exp - ExpForLevel(LevelFromExp(exp, maxLevel)); }

int64_t ExpAcrossLevel(int32_t exp, int32_t maxLevel) {
  const int32_t lv = LevelFromExp(exp, maxLevel);
  return ExpForLevel(lv + 1) - ExpForLevel(lv);
}

}  // namespace gloomward
