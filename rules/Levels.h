#pragma once

#include <cstdint>

namespace gloomward {

// The level curve. Experience is a character's total; the level cap is passed in by the
// caller (the client uses the loaded player's cap for every character, as the game does).

// Total experience level `lv` needs: 0 below level 2, else ((lv − 2) × 0.65 + 1) × lv³ × 2.5
// in doubles, rounded half to even. 64 bits: from level 191 on it passes what an int32 holds.
int64_t ExpForLevel(int32_t lv);
// The highest level whose need `exp` covers, at least 1 and at most `maxLevel`.
int32_t LevelFromExp(int32_t exp, int32_t maxLevel);
// Experience gained inside the current level.
int64_t ExpIntoLevel(int32_t exp, int32_t maxLevel);
// Experience between the current level and the next.
int64_t ExpAcrossLevel(int32_t exp, int32_t maxLevel);

}  // namespace gloomward
