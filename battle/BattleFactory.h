#pragma once

#include "rules/battle/BattleInfo.h"
#include "rules/lua/FighterVO.h"

namespace gloomward {

// The two fighters of a fight on the map, from the local player's record and the chosen fight.
class BattleFactory {
 public:
  // The player's complete attribute set (recomputed), its selected build and its passive skills.
  static FighterVO CreatePlayerVO(const BattleInfo& info);
  // The monster of the fight, already powered up.
  static FighterVO CreateMonsterVO(const BattleInfo& info);
};

}  // namespace gloomward
