#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/Monster.h"
#include "model/Reward.h"
#include "rules/battle/FightRecord.h"

namespace gloomward {

// The monster of a coming fight, and what a won fight gives.
class BattleService {
 public:
  // A fresh copy of the catalogue monster at the difficulty (rules/battle/Fighters.h). Throws
  // std::runtime_error "Monsters not found. monsterID=" + id when the catalogue lacks it, and
  // as MonsterRepository::GetMonsters before loading.
  static MonsterBattle PowerUpMonster(int32_t monsterId, int32_t difficulty);
  // "Easy" to "Hell"; throws std::out_of_range outside 1 to 5.
  static std::string GetDifficultyName(int32_t difficulty);
  // The difficulty the pre-battle screen suggests for the player against the catalogue
  // monster; throws as PowerUpMonster.
  static int32_t GetRecomendedDifficulty(int32_t monsterId);
  // The catalogue monster; throws as PowerUpMonster.
  static const MonsterBattle& GetMonster(int32_t monsterId);

  // Sends the won fight's record; on the server's loot: GiveReward, `done`, then
  // "UpdateDailyQuestEvent".
  static void Win(int32_t monsterId, const std::string& hash, int32_t difficulty, const FightRecord& record,
                  std::function<void(const Loot&)> done);
  // Adds the loot to the character: experience (a level risen is noted for the level-up panel),
  // gems, gold, keys, trophies, then every item to its slot.
  static void GiveReward(const Loot& loot);
};

}  // namespace gloomward
