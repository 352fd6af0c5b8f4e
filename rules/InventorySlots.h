#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/Inventory.h"

namespace gloomward {

// Finding, adding, moving and removing the entries of an inventory. Body entries are keyed by
// body slot codes, the others by slot numbers in decimal. Pointers to entries stay valid until
// the next change of that list.

// The first body entry with that code; null when there is none.
Slot* GetSlotBody(Inventory& inventory, const std::string& code);
const Slot* GetSlotBody(const Inventory& inventory, const std::string& code);
// The first numbered entry with that id.
Slot* GetSlotBackpack(Inventory& inventory, const std::string& id);
const Slot* GetSlotBackpack(const Inventory& inventory, const std::string& id);
Slot* GetSlotChest(Inventory& inventory, int32_t number);
// The first numbered entry, in list order, holding that catalogue id.
Slot* GetSlotFromItemId(Inventory& inventory, const std::string& itemId);

// To the body for a body code, otherwise to the numbered slots.
void AddItem(Inventory& inventory, ItemInventory item, const std::string& id);
void AddItemBody(Inventory& inventory, ItemInventory item, const std::string& id);
void AddItemInventory(Inventory& inventory, ItemInventory item, const std::string& id);
void AddSlot(Inventory& inventory, Slot slot);
// Removes every entry with that id and answers the first one's item.
std::optional<ItemInventory> RemoveItem(Inventory& inventory, const std::string& id);
std::optional<ItemInventory> RemoveItemFromBody(Inventory& inventory, const std::string& id);
std::optional<ItemInventory> RemoveItemFromInventory(Inventory& inventory, const std::string& id);
// Nothing happens when `from` is empty.
void MoveItem(Inventory& inventory, const std::string& from, const std::string& to);
void SwapItem(Inventory& inventory, const std::string& a, const std::string& b);

}  // namespace gloomward
