#include "rules/Equipment.h"

#include "rules/BodySlots.h"
#include "rules/Hands.h"
#include "rules/ItemGrowth.h"

namespace gloomward {

Attr GetSumAttrEquiped(const Inventory& inventory, const ItemCatalogue& catalogue) {
  Attr sum;
  for (const Slot& slot : inventory.body) {
    sum = sum.Sum(RecalculateAttributes(slot.item));
    if (IsHandCode(slot.i)) DoubleWeaponPenality(inventory, sum, slot.item, catalogue);
  }
  return sum;
}

void DoubleWeaponPenality(const Inventory& inventory, Attr& attr, const ItemInventory& item,
                          const ItemCatalogue& catalogue) {
  if (!HasWeaponDoubleHands(inventory, catalogue) || HasDoubleDagger(inventory, catalogue)) return;
  // Exact percent in integers: a product in floating point can land just below a whole number.
  const int64_t atk = RecalculateAttributes(item).atk;
  attr.atk -= static_cast<int32_t>(atk * DUAL_WIELD_PENALTY_PERCENT / 100);
}

}  // namespace gloomward
