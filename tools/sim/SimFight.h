#pragma once

#include <cstdint>
#include <string>

#include "rules/battle/FightRecord.h"
#include "rules/lua/FighterVO.h"

namespace gloomward::sim {

struct FightResult {
  bool won = false;
  bool timedOut = false;  // nobody died within MAX_SECONDS
  float seconds = 0;      // fight time
  float lifeLeft = 0;     // the player's life at the end, share of its maximum
  std::string error;      // a script error stopped the fight
  FightRecord record;     // frames and taps, to replay it
};

// Fights stop undecided after this much fight time.
constexpr float MAX_SECONDS = 180;

// One fight in fixed 0.1 s frames, the player tapping as a steady player would: each frame the
// first skill of its build whose cell is free and whose mana it has, a heal only below half
// life and a shield below 70%. `keepCompiled` off compiles every chunk from its text.
FightResult Fight(const FighterVO& player, const FighterVO& enemy, uint64_t seed, bool keepCompiled = true);

}  // namespace gloomward::sim
