/*
 * Looks up and scales the monster for a coming fight, and pays out a won one. Win sends the
 * fight's record through BattleRepository, and the character changes only when the loot comes
 * back. GiveReward then spreads that loot over the experience, currency and inventory functions.
 */
#include "services/BattleService.h"

#include <algorithm>
#include <stdexcept>

#include "repository/BattleRepository.h"
#include "repository/MonsterRepository.h"
#include "rules/MapSight.h"
#include "rules/battle/Fighters.h"
#include "services/CharAmounts.h"
#include "services/CharService.h"
#include "services/InventoryService.h"
#include "services/LevelUpNotice.h"
#include "ui/EventManager.h"

namespace gloomward {

const MonsterBattle& BattleService::GetMonster(int32_t monsterId) {
  const auto& monsters = MonsterRepository::GetMonsters();
  const auto found = std::ranges::find(monsters, monsterId, &MonsterBattle::id);
  if (found == monsters.end()) throw std::runtime_error("Monsters not found. monsterID=" + std::to_string(monsterId));
  return *found;
}

MonsterBattle BattleService::PowerUpMonster(int32_t monsterId, int32_t difficulty) {
  // The gloomward:: prefix is needed: inside the class the bare name finds this method, not the
  // rules function.
  return gloomward::PowerUpMonster(GetMonster(monsterId), difficulty);
}

std::string BattleService::GetDifficultyName(int32_t difficulty) { return std::string(DifficultyName(difficulty)); }

int32_t BattleService::GetRecomendedDifficulty(int32_t monsterId) {
  // The player's power comes from the cached attributes and is 0 until a set has been computed.
  return RecommendedDifficulty(GetMonster(monsterId).power, CharService::GetPower());
}

void BattleService::Win(int32_t monsterId, const std::string& hash, int32_t difficulty, const FightRecord& record,
                        std::function<void(const Loot&)> done) {
  // The loot is applied before `done` runs, so the callback already sees the updated character.
  // `done` may be empty.
  BattleRepository::Win(monsterId, hash, difficulty, record, [done = std::move(done)](Loot loot) {
    GiveReward(loot);
    if (done) done(loot);
    EventManager::TriggerEvent("UpdateDailyQuestEvent");
  });
}

void BattleService::GiveReward(const Loot& loot) {
  // The result is held back so that the level-up notice comes after the rest of the loot is in
  // place.
  const bool levelRose = CharService::AddExp(loot.exp);
  PlayerChar& character = CharService::GetPlayerChar();
  AddGems(character, loot.gems);
  AddGold(character, loot.gold);
  AddKeys(character, loot.keys);
  AddTrophies(character, loot.trophies);
  // Every entry: the server put all of them in the backpack it keeps.
  for (const Slot& slot : loot.loot) InventoryService::AddOrIncrementItem(slot);
  if (levelRose) LevelUpNotice::LevelUp();
}

}  // namespace gloomward
