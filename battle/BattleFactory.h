#pragma once

#include <string>
#include <vector>

#include "model/Monster.h"
#include "model/PlayerChar.h"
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
  // The arena opponent of its public values as the enemy record, for the local player's league
  // factor and the season's bonus codes.
  static MonsterBattle CreatePvpEnemy(const CharValues& opponent, float leagueFactor,
                                      const std::vector<std::string>& seasonBonuses);
};

}  // namespace gloomward
