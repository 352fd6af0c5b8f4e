/*
 * Finds, adds and removes entries in the two lists of an inventory, choosing the list by whether
 * the id is a body slot code. Adding appends without looking for an entry already under that id,
 * lookups answer the first match, and removal clears every match. Moves and swaps are built from
 * removal and adding, so a moved item ends up at the back of its list.
 */
#include "rules/InventorySlots.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "rules/BodySlots.h"

namespace gloomward {
namespace {

// Serves const and mutable lists alike; the pointer leads into the list itself, not to a copy.
template <typename Slots>
auto* findSlot(Slots& slots, const std::string& id) {
  const auto found = std::ranges::find(slots, id, &Slot::i);
  return found == slots.end() ? nullptr : &*found;
}

std::optional<ItemInventory> removeAll(std::vector<Slot>& slots, const std::string& id) {
  const auto found = std::ranges::find(slots, id, &Slot::i);
  if (found == slots.end()) return std::nullopt;
  // Only the item is moved out, before the erase destroys its entry. The key `i` stays intact, so
  // this entry still matches below and goes with the others.
  ItemInventory first = std::move(found->item);
  std::erase_if(slots, [&id](const Slot& slot) { return slot.i == id; });
  return first;
}

}  // namespace

Slot* GetSlotBody(Inventory& inventory, const std::string& code) { return findSlot(inventory.body, code); }

const Slot* GetSlotBody(const Inventory& inventory, const std::string& code) { return findSlot(inventory.body, code); }

Slot* GetSlotBackpack(Inventory& inventory, const std::string& id) { return findSlot(inventory.slots, id); }

const Slot* GetSlotBackpack(const Inventory& inventory, const std::string& id) { return findSlot(inventory.slots, id); }

// Looks among the same numbered entries as the backpack lookup, with the number written in plain
// decimal: 12 finds the key "12" but not "012".
Slot* GetSlotChest(Inventory& inventory, int32_t number) { return GetSlotBackpack(inventory, std::to_string(number)); }

Slot* GetSlotFromItemId(Inventory& inventory, const std::string& itemId) {
  const auto found =
      std::ranges::find_if(inventory.slots, [&itemId](const Slot& slot) { return slot.item.id == itemId; });
  return found == inventory.slots.end() ? nullptr : &*found;
}

void AddItem(Inventory& inventory, ItemInventory item, const std::string& id) {
  if (IsBodyCode(id)) {
    AddItemBody(inventory, std::move(item), id);
  } else {
    AddItemInventory(inventory, std::move(item), id);
  }
}

void AddItemBody(Inventory& inventory, ItemInventory item, const std::string& id) {
  inventory.body.push_back(Slot{id, std::move(item)});
}

void AddItemInventory(Inventory& inventory, ItemInventory item, const std::string& id) {
  inventory.slots.push_back(Slot{id, std::move(item)});
}

void AddSlot(Inventory& inventory, Slot slot) { inventory.slots.push_back(std::move(slot)); }

std::optional<ItemInventory> RemoveItem(Inventory& inventory, const std::string& id) {
  return IsBodyCode(id) ? RemoveItemFromBody(inventory, id) : RemoveItemFromInventory(inventory, id);
}

std::optional<ItemInventory> RemoveItemFromBody(Inventory& inventory, const std::string& id) {
  return removeAll(inventory.body, id);
}

std::optional<ItemInventory> RemoveItemFromInventory(Inventory& inventory, const std::string& id) {
  return removeAll(inventory.slots, id);
}

// `to` should be free: an item already there is not displaced, and lookups would go on answering
// that older entry.
void MoveItem(Inventory& inventory, const std::string& from, const std::string& to) {
  // Moving nothing must not put an empty item into the target slot.
  if (auto item = RemoveItem(inventory, from)) AddItem(inventory, std::move(*item), to);
}

void SwapItem(Inventory& inventory, const std::string& a, const std::string& b) {
  // Both ids are emptied before either is refilled. Were a's item put under b first, removing b
  // would take it out again, as removal clears every entry with the id. If one side is empty this
  // works as a move; if a equals b, the second removal finds nothing and the item returns to its
  // own id.
  auto itemA = RemoveItem(inventory, a);
  auto itemB = RemoveItem(inventory, b);
  if (itemA) AddItem(inventory, std::move(*itemA), b);
  if (itemB) AddItem(inventory, std::move(*itemB), a);
}

}  // namespace gloomward
