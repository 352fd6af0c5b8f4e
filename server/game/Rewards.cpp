/*
 * Sells and opens chests and hands out level-up rewards. Each path makes its checks before it
 * changes the character: a sale then takes the price and rolls the contents, while a level-up
 * reward is rolled and then counted as collected. Both end in rollChestReward with the thread's
 * generator.
 */
#include "server/game/Rewards.h"

#include <algorithm>

#include "rules/Levels.h"
#include "rules/Slots.h"
#include "server/game/LootRolls.h"
#include "server/game/Payment.h"
#include "server/http/Responses.h"
#include "server/routes/RuleRefusal.h"

namespace gloomward::server {
namespace {

int32_t rachelLevel(const PlayerChar& record) {
  const auto found = std::ranges::find(record.npcs, std::string("rachel"), &LevelNPC::name);
  return found == record.npcs.end() ? 1 : found->lv;  // every NPC starts at level 1
}

int32_t characterLevel(const PlayerChar& record) { return LevelFromExp(record.exp, record.GetMaxLevel()); }

// The number asked for is fixed by the kind of reward, not by the roll; rollChestReward checks
// again for the roll's own item count.
void requireFreeSlots(const StoredCharacter& character, int32_t needed) {
  const int32_t free = CountFreeSlot(character.inventory, character.record.shop.slot);
  if (free < needed) {
    throw HttpRefusal(400, "This reward needs " + std::to_string(needed) + " free backpack slots; " +
                               std::to_string(free) + " are free.");
  }
}

const ChestKind& chestOf(const Catalogue& catalogue, int32_t id) {
  const auto found = std::ranges::find(catalogue.chests, id, [](const ChestKind& chest) { return chest.record.id; });
  if (found == catalogue.chests.end()) throw HttpRefusal(404, "Chest not found. id=" + std::to_string(id));
  return *found;
}

}  // namespace

Reward openChest(StoredCharacter& character, int32_t chestId, const Catalogue& catalogue) {
  const ChestKind& chest = chestOf(catalogue, chestId);
  const ChestRoll* roll = catalogue.findChestRoll(chestId);
  // A chest needs both a positive npcLevel and a roll to be sold here.
  if (chest.record.npcLevel <= 0 || !roll) {
    throw HttpRefusal(400, "Chest " + std::to_string(chestId) + " is not sold on the reward screen.");
  }
  PlayerChar& record = character.record;
  if (characterLevel(record) < chest.record.lv) {
    throw HttpRefusal(400, "This chest needs character level " + std::to_string(chest.record.lv) +
                               "; the character is " + std::to_string(characterLevel(record)) + ".");
  }
  if (rachelLevel(record) < chest.record.npcLevel) {
    throw HttpRefusal(400, "This chest needs Rachel at level " + std::to_string(chest.record.npcLevel) + "; she is " +
                               std::to_string(rachelLevel(record)) + ".");
  }
  // Asked before payment, because a refusal inside rollChestReward would come after the price is
  // taken. This relies on sold chests rolling no more than CHEST_FREE_SLOTS items.
  requireFreeSlots(character, CHEST_FREE_SLOTS);
  // pay reports a shortage as std::invalid_argument, while this function promises HttpRefusal,
  // hence the wrapper.
  refuseBrokenRule([&] { pay(record, chest.record.price, "This chest"); });
  return rollChestReward(character, chest, *roll, catalogue, lootRandom());
}

Reward collectLevelUpReward(StoredCharacter& character, const Catalogue& catalogue) {
  PlayerChar& record = character.record;
  const int32_t level = characterLevel(record);
  // One call gives one reward: at level 5 with 3 collected, two calls succeed and the third is
  // refused.
  if (record.lvReward >= level) {
    throw HttpRefusal(409, "No level-up reward waits: " + std::to_string(record.lvReward) +
                               " are collected and the character is level " + std::to_string(level) + ".");
  }
  requireFreeSlots(character, LEVEL_UP_FREE_SLOTS);
  Reward reward = rollChestReward(character, chestOf(catalogue, LEVEL_UP_CHEST),
                                  *catalogue.findChestRoll(LEVEL_UP_CHEST), catalogue, lootRandom());
  // Counted only after the roll, so a throw there leaves the reward waiting.
  ++record.lvReward;
  return reward;
}

}  // namespace gloomward::server
