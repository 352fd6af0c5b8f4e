#pragma once

#include <cstdint>

#include "model/ItemDetails.h"

namespace gloomward {

// The character level needed to equip the item: 0 for food and stackables, else by tier and
// rarity (tier 1 from Epic up, every tier-2 item); 0 for an unknown tier or rarity.
int32_t GetLevelMininum(const ItemDetails& item);

}  // namespace gloomward
