/*
 * Rolls what a won fight or an opened chest gives and credits it to the character at once. Both
 * paths list the free slots, build item instances from the catalogue, put them in the inventory,
 * add to the purse and return what was rolled for the caller to report. Randomness comes from the
 * generator passed in, so adding or reordering draws changes the outcome for a given seed.
 */
#include "server/game/LootRolls.h"

#include <algorithm>
#include <limits>

#include "rules/Slots.h"
#include "rules/battle/Fighters.h"
#include "server/game/NewCharacter.h"
#include "server/http/Responses.h"

namespace gloomward::server {
namespace {

constexpr int64_t MOST = std::numeric_limits<int32_t>::max();

// Adds in 64 bits and clamps, so a full purse stays at the int32_t maximum instead of overflowing.
void addUpTo(int32_t& held, int64_t amount) {
  held = static_cast<int32_t>(std::clamp<int64_t>(int64_t{held} + amount, 0, MOST));
}

// Both ends can be drawn; `low` must not exceed `high`, as the standard distribution requires.
int32_t between(int32_t low, int32_t high, std::mt19937_64& random) {
  return std::uniform_int_distribution<int32_t>(low, high)(random);
}

bool chance(double probability, std::mt19937_64& random) {
  return std::uniform_real_distribution<double>(0, 1)(random) < probability;
}

ItemInventory newItem(const Catalogue& catalogue, const std::string& id, int32_t count) {
  const ItemKind* kind = catalogue.findItem(id);
  if (!kind) throw std::out_of_range("Item not found. id=" + id);
  return makeItemInstance(*kind, count);
}

// A loot entry of the rarity (1 to 7), weighed by the entries' chances.
const LootDrop& pickOfRarity(const std::vector<LootDrop>& loot, int32_t rarity, const Catalogue& catalogue,
                             std::mt19937_64& random) {
  std::vector<const LootDrop*> entries;
  std::vector<double> weights;
  for (const auto& drop : loot) {
    if (catalogue.GetItemDetailById(drop.item).r != rarity) continue;
    entries.push_back(&drop);
    weights.push_back(drop.chance);
  }
  // Weights are relative: chances of 0.1 and 0.3 are picked 1 time in 4 and 3 times in 4. If no
  // entry has the rarity, the empty distribution yields 0 and at() throws std::out_of_range.
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  return *entries.at(pick(random));
}

}  // namespace

std::mt19937_64& lootRandom() {
  // Each thread seeds its own generator on first use, so no lock is needed.
  thread_local std::mt19937_64 random{std::random_device{}()};
  return random;
}

std::vector<std::string> dropTexts(const ChestRoll& roll) {
  std::vector<std::string> texts;
  for (const int32_t percent : roll.rarities) texts.push_back(std::to_string(percent) + "%");
  return texts;
}

Loot rollWinLoot(StoredCharacter& character, const MonsterKind& monster, int32_t difficulty, int32_t bonusGold,
                 const Catalogue& catalogue, std::mt19937_64& random) {
  // Difficulty counts from 1 and the table from 0; at() throws for one without an entry, before
  // the character is touched.
  const DifficultyLoot& table = catalogue.loot.difficulties.at(static_cast<size_t>(difficulty - 1));
  const int64_t multiplier = DifficultyMultiplier(difficulty);
  Loot loot;
  loot.exp = PowerUpMonster(monster.record, difficulty).exp;
  const int64_t gold = between(monster.rewards.goldMin, monster.rewards.goldMax, random) * multiplier;
  // The bonus is a percentage: 50 gold with a bonus of 20 gives 50 * 120 / 100 = 60. It counts as
  // -100 at the lowest, which leaves 0 gold.
  loot.gold = static_cast<int32_t>(std::clamp<int64_t>(gold * (100 + std::max(bonusGold, -100)) / 100, 0, MOST));
  if (chance(table.keyChance, random)) loot.keys = between(table.keysMin, table.keysMax, random);
  if (chance(table.gemChance, random)) loot.gems = between(table.gemsMin, table.gemsMax, random);

  std::vector<std::string> free = FreeSlots(character.inventory, character.record.shop.slot);
  auto slot = free.begin();
  for (const LootDrop& drop : monster.rewards.loot) {
    // A full backpack does not refuse the win: the remaining drops are skipped, while experience,
    // gold, keys and gems are still credited.
    if (slot == free.end()) break;
    if (!chance(std::min(1.0, drop.chance * table.dropFactor), random)) continue;
    // The slot is taken after the chance has succeeded, so a missed drop uses up none.
    Slot placed{*slot++, newItem(catalogue, drop.item, between(drop.min, drop.max, random))};
    character.inventory.slots.push_back(placed);
    loot.loot.push_back(std::move(placed));
  }
  PlayerChar& record = character.record;
  addUpTo(record.exp, loot.exp);
  addUpTo(record.gold, loot.gold);
  addUpTo(record.k, loot.keys);
  addUpTo(record.gems, loot.gems);
  return loot;
}

Reward rollChestReward(StoredCharacter& character, const ChestKind& chest, const ChestRoll& roll,
                       const Catalogue& catalogue, std::mt19937_64& random) {
  const std::vector<std::string> free = FreeSlots(character.inventory, character.record.shop.slot);
  // Tested before the first draw, so a chest is refused whole and never half emptied; it also
  // ensures that free[index] exists for each item below.
  if (free.size() < static_cast<size_t>(roll.items)) {
    throw HttpRefusal(400, "Opening this chest needs " + std::to_string(roll.items) + " free backpack slots; " +
                               std::to_string(free.size()) + " are free.");
  }
  std::discrete_distribution<int32_t> rarity(roll.rarities.begin(), roll.rarities.end());
  Reward reward;
  for (int32_t index = 0; index < roll.items; ++index) {
    // The distribution yields an index from 0 while rarities start at 1, hence the + 1: with
    // weights 70 and 30, index 1 means rarity 2 and comes up 30 times in 100.
    const LootDrop& drop = pickOfRarity(chest.contents.loot, rarity(random) + 1, catalogue, random);
    reward.items.push_back(
        {free[static_cast<size_t>(index)], newItem(catalogue, drop.item, between(drop.min, drop.max, random))});
    character.inventory.slots.push_back({reward.items.back().slotId, reward.items.back().item});
  }
  reward.gold = between(chest.record.gold_min, chest.record.gold_max, random);
  addUpTo(character.record.gold, reward.gold);
  return reward;
}

}  // namespace gloomward::server
