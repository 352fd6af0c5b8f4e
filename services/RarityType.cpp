/*
 * Finds a rarity by scanning the table for its id; an id such as 0 or 8 throws instead of falling
 * back to a default.
 */
#include "services/RarityType.h"

#include <stdexcept>
#include <string>

namespace gloomward {

const RarityType& RarityType::GetRarityTypeFromId(int32_t rarityId) {
  for (const RarityType* rarity : RARITY_TYPES)
    if (rarity->id == rarityId) return *rarity;
  throw std::out_of_range("GetRarityTypeFromId - Rarity not found. rarityId=" + std::to_string(rarityId));
}

}  // namespace gloomward
