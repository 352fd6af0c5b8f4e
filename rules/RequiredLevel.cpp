/*
 * Looks up an item's required level in one table per tier, indexed by rarity minus one: a tier 2
 * item of rarity 3 gives 16.
 */
#include "rules/RequiredLevel.h"

#include <array>

#include "rules/ItemTypes.h"

namespace gloomward {
namespace {

// Required level by rarity 1 to 7.
constexpr std::array<int32_t, 7> TIER1_LEVELS{0, 0, 0, 3, 5, 10, 15};
constexpr std::array<int32_t, 7> TIER2_LEVELS{12, 14, 16, 18, 20, 22, 25};

}  // namespace

int32_t GetLevelMininum(const ItemDetails& item) {
  if (IsFood(item) || item.groupable) return 0;
  // Both tables hold seven entries, so this one check covers either lookup.
  if (item.r < 1 || item.r > static_cast<int32_t>(TIER1_LEVELS.size())) return 0;
  if (item.tier == 1) return TIER1_LEVELS[item.r - 1];
  if (item.tier == 2) return TIER2_LEVELS[item.r - 1];
  return 0;
}

}  // namespace gloomward
