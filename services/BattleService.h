#pragma once

#include <cstdint>
#include <string>

#include "model/Monster.h"

namespace gloomward {

// The monster of a coming fight.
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
};

}  // namespace gloomward
