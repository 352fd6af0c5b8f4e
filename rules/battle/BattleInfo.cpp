/*
 * Picks the fight's record by battle type: "pvp" pins the difficulty to 1 and leaves the monster
 * hash empty, the two monster types leave the battle id empty, and anything else gives nullopt.
 */
#include "rules/battle/BattleInfo.h"

namespace gloomward {

std::optional<BattleInfo> MakeBattleInfo(std::string_view battleType, const MonsterBattle& monster, int32_t difficulty,
                                         const std::string& monsterHash, const std::string& battleId, uint64_t seed) {
  if (battleType == "pvp") return BattleInfo{1, monster, "", battleId, FighterType::PLAYER_ENEMY, seed};
  if (battleType == "monster" || battleType == "dungeon")
    return BattleInfo{difficulty, monster, monsterHash, "", FighterType::MONSTER, seed};
  return std::nullopt;
}

}  // namespace gloomward
