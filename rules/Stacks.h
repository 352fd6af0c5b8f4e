#pragma once

#include <cstdint>
#include <string>

#include "model/Inventory.h"
#include "rules/ItemCatalogue.h"

namespace gloomward {

// Pieces of items in the numbered slots, however many stacks they lie in.

// The pieces of that catalogue id in every numbered entry together.
int64_t CountItem(const Inventory& inventory, const std::string& itemId);
// The numbered entries hold at least `count` pieces of the item, all stacks counted.
bool HasItemCount(const Inventory& inventory, const std::string& itemId, int32_t count);

// The numbered entry `slotId` when it holds the item `itemId`; null otherwise.
Slot* GetSlotHolding(Inventory& inventory, const std::string& slotId, const std::string& itemId);
// Takes `count` pieces from the numbered entry `slot`, which goes with its last piece; a
// request for more pieces than the stack holds removes it whole.
void RemoveItemOrDecrementCount(Inventory& inventory, Slot& slot, int32_t count);
// For a trade offer: a groupable stack of more than one loses `count` pieces, any other entry
// (body or numbered) goes. Nothing happens when the slot is empty.
void RemoveItem(Inventory& inventory, const std::string& slotId, int32_t count, const ItemCatalogue& catalogue);

}  // namespace gloomward
