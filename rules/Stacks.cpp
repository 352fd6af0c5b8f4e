/*
 * Counts, finds and removes pieces of items held in inventory entries. Counting spans all numbered
 * stacks, while removal works on one entry, which the caller names by reference or by slot id.
 */
#include "rules/Stacks.h"

#include <algorithm>
#include <vector>

#include "rules/BodySlots.h"
#include "rules/InventorySlots.h"

namespace gloomward {

int64_t CountItem(const Inventory& inventory, const std::string& itemId) {
  int64_t pieces = 0;
  for (const Slot& slot : inventory.slots)
    if (slot.item.id == itemId) pieces += slot.item.count;
  return pieces;
}

bool HasItemCount(const Inventory& inventory, const std::string& itemId, int32_t count) {
  // An item that is not held at all is not held "zero times".
  return std::ranges::any_of(inventory.slots, [&itemId](const Slot& slot) { return slot.item.id == itemId; }) &&
         CountItem(inventory, itemId) >= count;
}

Slot* GetSlotHolding(Inventory& inventory, const std::string& slotId, const std::string& itemId) {
  Slot* slot = GetSlotBackpack(inventory, slotId);
  return slot && slot->item.id == itemId ? slot : nullptr;
}

void RemoveItemOrDecrementCount(Inventory& inventory, Slot& slot, int32_t count) {
  // Taking 3 from a stack of 5 leaves 2 and returns; taking 5 leaves 0 and goes on to the erase,
  // as does a request for 7.
  if (slot.item.count >= count) {
    slot.item.count -= count;
    if (slot.item.count > 0) return;
  }
  const Slot* target = &slot;
  // The entry is matched by address, so `slot` must be an element of `inventory.slots`, not a
  // copy. After the erase, references to it or to later entries must not be used.
  std::erase_if(inventory.slots, [target](const Slot& entry) { return &entry == target; });
}

void RemoveItem(Inventory& inventory, const std::string& slotId, int32_t count, const ItemCatalogue& catalogue) {
  Slot* slot = IsBodyCode(slotId) ? GetSlotBody(inventory, slotId) : GetSlotBackpack(inventory, slotId);
  if (!slot) return;
  if (catalogue.GetItemDetailById(slot->item.id).groupable && slot->item.count > 1) {
    slot->item.count -= count;
  } else {
    RemoveItem(inventory, slotId);
  }
}

}  // namespace gloomward
