#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/Monster.h"

namespace gloomward {

// Who the enemy of a fight is.
enum class FighterType : int32_t { MONSTER = 0, PLAYER = 1, PLAYER_ENEMY = 2 };

// The coming fight, from the moment it is chosen until the next one replaces it.
struct BattleInfo {
  int32_t difficult = 1;    // 1..5 (1 in the arena)
  MonsterBattle monster;    // the enemy, powered up for the difficulty
  std::string monsterHash;  // the map spawn's hash, or "dungeon id|progress"; empty in the arena
  std::string battleID;     // the arena battle id; empty otherwise
  FighterType enemyType = FighterType::MONSTER;
  uint64_t seed = 0;  // of the fight's randomness: the server's for a paid fight
};

// The fight for a "battle-type" ("monster", "dungeon", "pvp") and the session's "monster-hash"
// and "battle-id"; nothing for any other type.
std::optional<BattleInfo> MakeBattleInfo(std::string_view battleType, const MonsterBattle& monster, int32_t difficulty,
                                         const std::string& monsterHash, const std::string& battleId, uint64_t seed);

}  // namespace gloomward
