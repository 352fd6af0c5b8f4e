/*
 * Checks the loot rules: the table for each difficulty, then each chest roll against the chest it
 * belongs to. checkLoot is the way in and needs the chests and items loaded, because a roll is
 * only valid if the chest can supply what the roll promises. Repeated rolls for one chest are
 * refused, since findChestRoll would only ever return the first.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "server/catalogue/CatalogueRules.h"
#include "server/catalogue/ContentFiles.h"
#include "server/catalogue/RuleHelpers.h"

namespace gloomward::server {
namespace {

constexpr size_t DIFFICULTIES = 5;
constexpr size_t RARITIES = 7;
constexpr int32_t LEVEL_UP_CHEST = 8;
// Free backpack slots the client asks for before it opens a chest, and before a level-up reward.
constexpr int32_t CHEST_SLOTS = 2;
constexpr int32_t LEVEL_UP_SLOTS = 4;

// Both ends count, so 0 means never and 1 means certain. The finite test keeps out NaN and
// infinity.
bool isChance(double value) { return std::isfinite(value) && value >= 0 && value <= 1; }

void checkDifficulties(const LootRules& loot) {
  require(loot.difficulties.size() == DIFFICULTIES, LOOT_FILE, "difficulties", "one entry for each difficulty, 1 to 5");
  for (size_t index = 0; index < loot.difficulties.size(); ++index) {
    const DifficultyLoot& table = loot.difficulties[index];
    const std::string entry = "difficulty " + std::to_string(index + 1);
    // Ties position to difficulty: the entry at index 0 must be difficulty 1, the one at index 4
    // difficulty 5.
    require(table.difficulty == static_cast<int32_t>(index + 1), LOOT_FILE, entry, "difficulties go 1 to 5 in order");
    require(std::isfinite(table.dropFactor) && table.dropFactor >= 0 && table.dropFactor <= 10, LOOT_FILE, entry,
            "dropFactor is 0 to 10");
    require(isChance(table.keyChance) && isChance(table.gemChance), LOOT_FILE, entry,
            "keyChance and gemChance are 0 to 1");
    require(
        table.keysMin >= 1 && table.keysMin <= table.keysMax && table.gemsMin >= 1 && table.gemsMin <= table.gemsMax,
        LOOT_FILE, entry, "keys and gems need 1 <= min <= max");
  }
}

void checkChestRoll(const Catalogue& catalogue, const ChestRoll& roll) {
  const std::string entry = "chest " + std::to_string(roll.chest);
  const ChestKind* chest = nullptr;
  for (const auto& kind : catalogue.chests) {
    if (kind.record.id == roll.chest) chest = &kind;
  }
  require(chest != nullptr, LOOT_FILE, entry, "no such chest in " + std::string(CHESTS_FILE));
  // The loop further down indexes rarities up to RARITIES, so the size has to be settled first.
  require(roll.rarities.size() == RARITIES, LOOT_FILE, entry, "rarities holds 7 whole percents, poor to celestial");
  // Both halves are needed: 120 and -20 also add up to 100. A valid row is 40, 30, 15, 10, 3, 1,
  // 1.
  require(std::ranges::all_of(roll.rarities, [](int32_t percent) { return percent >= 0; }) &&
              std::accumulate(roll.rarities.begin(), roll.rarities.end(), 0) == 100,
          LOOT_FILE, entry, "the rarity percents are 0 or more and add up to 100");
  // The limit follows the space made free beforehand, so chest 8 may give up to 4 items and
  // another chest up to 2.
  const int32_t slots = roll.chest == LEVEL_UP_CHEST ? LEVEL_UP_SLOTS : CHEST_SLOTS;
  require(roll.items >= 1 && roll.items <= slots, LOOT_FILE, entry,
          "items is 1 to " + std::to_string(slots) + ", the free slots the client makes sure of");
  // Index 0 stands for rarity 1. If index 3 holds 10 percent, the chest's loot must contain at
  // least one item of rarity 4; a rarity at 0 percent needs none.
  for (size_t rarity = 0; rarity < RARITIES; ++rarity) {
    if (roll.rarities[rarity] == 0) continue;
    const bool stocked = std::ranges::any_of(chest->contents.loot, [&](const LootDrop& drop) {
      const ItemKind* item = catalogue.findItem(drop.item);
      // A drop whose item is not in the catalogue does not count as stock.
      return item && item->details.r == static_cast<int32_t>(rarity + 1);
    });
    require(stocked, LOOT_FILE, entry,
            "rarity " + std::to_string(rarity + 1) + " has a chance but the chest's loot holds no item of it");
  }
}

}  // namespace

void checkLoot(const Catalogue& catalogue) {
  checkDifficulties(catalogue.loot);
  UniqueIds ids(LOOT_FILE);
  for (const auto& roll : catalogue.loot.chests) {
    ids.add(std::to_string(roll.chest), "chest " + std::to_string(roll.chest));
    checkChestRoll(catalogue, roll);
  }
  // Only this chest must have a roll; the loop above accepts a list that leaves out others.
  require(catalogue.findChestRoll(LEVEL_UP_CHEST) != nullptr, LOOT_FILE, "chests",
          "the level-up reward (chest 8) needs its roll");
}

}  // namespace gloomward::server
