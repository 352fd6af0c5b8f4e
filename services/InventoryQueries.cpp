#include "services/InventoryQueries.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "services/CharService.h"
#include "services/ItemInstance.h"
#include "services/ItemQueries.h"
#include "services/ItemService.h"

namespace gloomward {

namespace {

constexpr int32_t BACKPACK_SLOTS = 18;
constexpr int32_t SLOTS_PER_ROW = 6;
constexpr int64_t DUAL_WIELD_PENALTY_PERCENT = 15;

template <typename Slots>
auto* findSlot(Slots& slots, const std::string& id) {
  const auto found = std::ranges::find(slots, id, &Slot::i);
  return found == slots.end() ? nullptr : &*found;
}

std::optional<ItemInventory> removeAll(std::vector<Slot>& slots, const std::string& id) {
  const auto found = std::ranges::find(slots, id, &Slot::i);
  if (found == slots.end()) return std::nullopt;
  ItemInventory first = std::move(found->item);
  std::erase_if(slots, [&id](const Slot& slot) { return slot.i == id; });
  return first;
}

const ItemInventory* handItem(const Inventory& inventory, const char* hand) {
  const Slot* slot = GetSlotBody(inventory, hand);
  return slot ? &slot->item : nullptr;
}

template <typename Test>
bool eitherHand(const Inventory& inventory, Test test) {
  for (const char* hand : {InventoryCodes::HAND1, InventoryCodes::HAND2}) {
    const ItemInventory* item = handItem(inventory, hand);
    if (item && test(GetDetails(*item))) return true;
  }
  return false;
}

bool usedSlot(const Inventory& inventory, int32_t number) {
  return findSlot(inventory.slots, std::to_string(number)) != nullptr;
}

}  // namespace

Slot* GetSlotBody(Inventory& inventory, const std::string& code) { return findSlot(inventory.body, code); }

const Slot* GetSlotBody(const Inventory& inventory, const std::string& code) { return findSlot(inventory.body, code); }

Slot* GetSlotBackpack(Inventory& inventory, const std::string& id) { return findSlot(inventory.slots, id); }

Slot* GetSlotChest(Inventory& inventory, int32_t number) { return GetSlotBackpack(inventory, std::to_string(number)); }

Slot* GetSlotFromItemId(Inventory& inventory, const std::string& itemId) {
  const auto found = std::ranges::find_if(inventory.slots, [&itemId](const Slot& slot) { return slot.item.id == itemId; });
  return found == inventory.slots.end() ? nullptr : &*found;
}

bool HasItemCount(Inventory& inventory, const std::string& itemId, int32_t count) {
  const Slot* slot = GetSlotFromItemId(inventory, itemId);
  return slot && slot->item.count >= count;
}

bool IsBody(const std::string& id) { return ItemService::IsBody(id); }

void AddItem(Inventory& inventory, ItemInventory item, const std::string& id) {
  if (IsBody(id)) {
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
  return IsBody(id) ? RemoveItemFromBody(inventory, id) : RemoveItemFromInventory(inventory, id);
}

std::optional<ItemInventory> RemoveItemFromBody(Inventory& inventory, const std::string& id) {
  return removeAll(inventory.body, id);
}

std::optional<ItemInventory> RemoveItemFromInventory(Inventory& inventory, const std::string& id) {
  return removeAll(inventory.slots, id);
}

void MoveItem(Inventory& inventory, const std::string& from, const std::string& to) {
  // Moving nothing must not put an empty item into the target slot.
  if (auto item = RemoveItem(inventory, from)) AddItem(inventory, std::move(*item), to);
}

void SwapItem(Inventory& inventory, const std::string& a, const std::string& b) {
  auto itemA = RemoveItem(inventory, a);
  auto itemB = RemoveItem(inventory, b);
  if (itemA) AddItem(inventory, std::move(*itemA), b);
  if (itemB) AddItem(inventory, std::move(*itemB), a);
}

void RemoveItem(Inventory& inventory, const std::string& slotId, int32_t count) {
  Slot* slot = IsBody(slotId) ? GetSlotBody(inventory, slotId) : GetSlotBackpack(inventory, slotId);
  if (!slot) return;
  if (IsGroupable(slot->item) && slot->item.count > 1) {
    slot->item.count -= count;
  } else {
    RemoveItem(inventory, slotId);
  }
}

void RemoveItemOrDecrementCount(Inventory& inventory, Slot& slot, int32_t count) {
  if (slot.item.count >= count) {
    slot.item.count -= count;
    if (slot.item.count > 0) return;
  }
  const Slot* target = &slot;
  std::erase_if(inventory.slots, [target](const Slot& entry) { return &entry == target; });
}

int32_t GetRowsUnlocked() { return CharService::GetPlayerChar().GetSlotsBought(); }

int32_t GetSlotCount() { return BACKPACK_SLOTS + SLOTS_PER_ROW * GetRowsUnlocked(); }

int32_t CountFreeSlot(const Inventory& inventory) {
  return GetSlotCount() - static_cast<int32_t>(inventory.slots.size());
}

std::optional<std::string> FindFirstFreeSlot(const Inventory& inventory) {
  const int32_t count = GetSlotCount();
  for (int32_t number = 0; number < count; ++number)
    if (!usedSlot(inventory, number)) return std::to_string(number);
  return std::nullopt;
}

int32_t AddItemOnFirstFreeSlot(Inventory& inventory, ItemInventory item) {
  const auto free = FindFirstFreeSlot(inventory);
  if (!free) throw std::runtime_error("There are not slots free.");
  AddItemInventory(inventory, std::move(item), *free);
  return std::stoi(*free);
}

Attr GetSumAttrEquiped(const Inventory& inventory) {
  Attr sum;
  for (const Slot& slot : inventory.body) {
    sum = sum.Sum(RecalculateAttributes(slot.item));
    if (IsHand(slot)) DoubleWeaponPenality(inventory, sum, slot.item);
  }
  return sum;
}

void DoubleWeaponPenality(const Inventory& inventory, Attr& attr, const ItemInventory& item) {
  const ItemInventory* hand1 = handItem(inventory, InventoryCodes::HAND1);
  const ItemInventory* hand2 = handItem(inventory, InventoryCodes::HAND2);
  if (!hand1 || !hand2) return;
  const ItemDetails& one = GetDetails(*hand1);
  const ItemDetails& two = GetDetails(*hand2);
  if (IsShield(one) || IsShield(two) || (IsDagger(one) && IsDagger(two))) return;
  // Exact percent in integers: a product in floating point can land just below a whole number.
  const int64_t atk = RecalculateAttributes(item).atk;
  attr.atk -= static_cast<int32_t>(atk * DUAL_WIELD_PENALTY_PERCENT / 100);
}

bool HasShield(const Inventory& inventory) {
  return eitherHand(inventory, [](const ItemDetails& item) { return IsShield(item); });
}

bool HasBow(const Inventory& inventory) {
  return eitherHand(inventory, [](const ItemDetails& item) { return IsBow(item); });
}

bool HasStaff(const Inventory& inventory) {
  return eitherHand(inventory, [](const ItemDetails& item) { return IsStaff(item); });
}

bool HasDoubleDagger(const Inventory& inventory) {
  const ItemInventory* hand1 = handItem(inventory, InventoryCodes::HAND1);
  const ItemInventory* hand2 = handItem(inventory, InventoryCodes::HAND2);
  return hand1 && hand2 && IsDagger(GetDetails(*hand1)) && IsDagger(GetDetails(*hand2));
}

bool HasWeaponDoubleHands(const Inventory& inventory) {
  const ItemInventory* hand1 = handItem(inventory, InventoryCodes::HAND1);
  const ItemInventory* hand2 = handItem(inventory, InventoryCodes::HAND2);
  return hand1 && hand2 && !IsShield(GetDetails(*hand1)) && !IsShield(GetDetails(*hand2));
}

bool HasOneHanddedWeapon(const Inventory&) { return false; }

bool HasTwoHanddedWeapon(const Inventory&) { return false; }

void Sort(Inventory& inventory) {
  std::ranges::stable_sort(inventory.slots, CompareTo);
  std::ranges::stable_sort(inventory.body, CompareTo);
}

}  // namespace gloomward
