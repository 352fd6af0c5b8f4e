#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/Reward.h"
#include "server/catalogue/Catalogue.h"
#include "server/storage/Store.h"

namespace gloomward::server {

// The generator loot is rolled with: one per thread, seeded from the system's randomness.
std::mt19937_64& lootRandom();

// A chest's drop-chance texts, poor to celestial: each rarity's whole percent, as "45%".
std::vector<std::string> dropTexts(const ChestRoll& roll);

// Rolls what killing `monster` at `difficulty` (1 to 5) gives and adds it to the character:
// the powered-up monster's experience; its gold times the difficulty's multiplier and the
// character's `bonusGold` percent; keys and gems by the difficulty's chances; each of its items
// by its chance times the difficulty's drop factor, into the lowest free backpack slots (an item
// with no free slot left is not given, so the answer holds exactly what was). Amounts stop at
// the largest an int32 holds.
Loot rollWinLoot(StoredCharacter& character, const MonsterKind& monster, int32_t difficulty, int32_t bonusGold,
                 const Catalogue& catalogue, std::mt19937_64& random);

// Rolls one opening of `chest` by `roll` and adds it to the character: gold from the chest's
// range, and `roll.items` items into the lowest free backpack slots. Throws HttpRefusal 400,
// changing nothing, unless that many slots are free.
Reward rollChestReward(StoredCharacter& character, const ChestKind& chest, const ChestRoll& roll,
                       const Catalogue& catalogue, std::mt19937_64& random);

}  // namespace gloomward::server
