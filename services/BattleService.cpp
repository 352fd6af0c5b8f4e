#include "services/BattleService.h"

#include <algorithm>
#include <stdexcept>

#include "repository/MonsterRepository.h"
#include "rules/MapSight.h"
#include "rules/battle/Fighters.h"
#include "services/CharService.h"

namespace gloomward {

const MonsterBattle& BattleService::GetMonster(int32_t monsterId) {
  const auto& monsters = MonsterRepository::GetMonsters();
  const auto found = std::ranges::find(monsters, monsterId, &MonsterBattle::id);
  if (found == monsters.end()) throw std::runtime_error("Monsters not found. monsterID=" + std::to_string(monsterId));
  return *found;
}

MonsterBattle BattleService::PowerUpMonster(int32_t monsterId, int32_t difficulty) {
  return gloomward::PowerUpMonster(GetMonster(monsterId), difficulty);
}

std::string BattleService::GetDifficultyName(int32_t difficulty) { return std::string(DifficultyName(difficulty)); }

int32_t BattleService::GetRecomendedDifficulty(int32_t monsterId) {
  return RecommendedDifficulty(GetMonster(monsterId).power, CharService::GetPower());
}

}  // namespace gloomward
