#pragma once

#include <cstdint>

#include "model/Attr.h"
#include "model/Inventory.h"
#include "rules/ItemCatalogue.h"

namespace gloomward {

// What everything worn adds to a character's attributes.

inline constexpr int64_t DUAL_WIELD_PENALTY_PERCENT = 15;

// Each body entry's attributes in list order, with the dual-wield penalty after each hand.
Attr GetSumAttrEquiped(const Inventory& inventory, const ItemCatalogue& catalogue);
// Two weapons in the hands, neither a shield and not both daggers: `item`, one of them, loses
// 15 % of its own attack from `attr`, truncated toward zero.
void DoubleWeaponPenality(const Inventory& inventory, Attr& attr, const ItemInventory& item,
                          const ItemCatalogue& catalogue);

}  // namespace gloomward
