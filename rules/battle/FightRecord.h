#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/JsonFwd.h"
#include "rules/battle/BattleAction.h"
#include "rules/battle/BattleView.h"
#include "rules/lua/FighterVO.h"

namespace gloomward {

// A skill the player tapped, before the frame of that index ran; a tap that ended the fight may
// carry the index one past the last frame.
struct FightTap {
  size_t frame = 0;
  std::string skillId;
};

// Everything a fight depends on: who fought (the fighters are built again from these), the
// seed, every frame's elapsed time and the taps.
struct FightRecord {
  uint64_t seed = 0;
  std::string playerId;
  int32_t playerLevel = 1;
  std::string enemyId;
  int32_t enemyLevel = 1;
  int32_t difficulty = 1;
  std::vector<float> frames;
  std::vector<FightTap> taps;
};

// JSON mappings (the body of a win), defined in rules/battle/FightRecord.cpp.
void to_json(Json& json, const FightTap& record);
void from_json(const Json& json, FightTap& record);
void to_json(Json& json, const FightRecord& record);
void from_json(const Json& json, FightRecord& record);

// Fights `record` again with these fighters (built from its ids and levels) and answers every
// action handled, in order. A tap of a skill missing from the player's build does nothing, as
// a tap on an empty cell. Throws what the fight throws.
std::vector<BattleAction> ReplayFight(const FighterVO& player, const FighterVO& enemy, const FightRecord& record,
                                      BattleView& view);

}  // namespace gloomward
