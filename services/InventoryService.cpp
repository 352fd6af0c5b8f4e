/*
 * Changes the loaded inventory and decides which cell an item may go into. Items from the server
 * enter through AddOrIncrementItem, which sends them to the character's balance, an existing stack
 * or a new entry. Moves and removals update the inventory record and the screen's cells together,
 * through BackpackCells. A drop is judged by IsItemAndSlotValid, which sorts the slot code into
 * blacksmith, numbered or body slot and applies the checks of that kind. Slot pointers point into
 * the inventory, so they should not be kept across a change to it.
 */
#include "services/InventoryService.h"

#include <stdexcept>

#include "model/CurrencyType.h"
#include "repository/InventoryRepository.h"
#include "rules/BodySlots.h"
#include "rules/Currencies.h"
#include "rules/Placement.h"
#include "services/CharAmounts.h"
#include "services/CharService.h"
#include "services/InventoryQueries.h"
#include "services/ItemInstance.h"
#include "services/ItemQueries.h"
#include "services/ItemService.h"
#include "ui/DialogUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

namespace {

using Texts = MultilanguageRepository;

// The answer is always false, so a check can show its dialog and refuse in one return statement.
bool refuse(const std::string& titleKey, const std::string& message) {
  DialogUtil::Ok(Texts::GetValue(titleKey), message);
  return false;
}

// Expects a hand code: whatever is not HAND1 is treated as HAND2.
const Slot* otherHand(const std::string& code) {
  return code == HAND1 ? InventoryService::GetSlotHand2() : InventoryService::GetSlotHand1();
}

// What the other hand holds for `item` going into hand `code`: nothing when empty or when it
// holds this very instance (a move from one hand to the other).
const ItemDetails* otherHandFor(const ItemInventory& item, const std::string& code) {
  const Slot* other = otherHand(code);
  // Instances are compared by address, so for a move between hands `item` must be the inventory's
  // own record; a copy would count as a second item.
  return other && &other->item != &item ? &GetDetails(other->item) : nullptr;
}

}  // namespace

Inventory& InventoryService::GetInventory() {
  Inventory* inventory = InventoryRepository::GetInventory();
  // Throwing here lets the callers use the reference without a null test of their own.
  if (!inventory) {
    DialogUtil::ShowConnectionDialog();
    throw std::logic_error("Inventory not loaded.");
  }
  return *inventory;
}

void InventoryService::AddOrIncrementItem(const std::string& slotId, const ItemInventory& item) {
  // A currency takes no slot: `slotId` is ignored, and the inventory need not be loaded for this
  // path.
  if (IsValuable(item.id)) {
    AddAmount(CharService::GetPlayerChar(), Price(item.count, CurrencyType::GetCurrency(item.id)), true);
    return;
  }
  Inventory& inventory = GetInventory();
  if (IsGroupable(item)) {
    // The slot code picks the stack: 3 pieces sent to a slot holding 5 leave 8. With no entry
    // there, the item falls through and becomes a new one.
    if (Slot* stack = GetSlotBackpack(inventory, slotId)) {
      stack->item.count += item.count;
      return;
    }
  }
  AddNewItem(slotId, item);
}

void InventoryService::AddOrIncrementItem(const Slot& slot) { AddOrIncrementItem(slot.i, slot.item); }

void InventoryService::AddNewItem(const std::string& slotId, const ItemInventory& item) {
  AddItemInventory(GetInventory(), item, slotId);
}

bool InventoryService::HasFreeSlot(int32_t count) {
  if (CountFreeSlot(GetInventory()) >= count) return true;
  DialogUtil::ShowNoSlotsAvailable(count);
  return false;
}

int32_t InventoryService::MoveItemToFirstEmptySlot(BackpackCells& backpack, const std::string& slotId) {
  Inventory& inventory = GetInventory();
  if (!GetSlotBackpack(inventory, slotId)) return -1;
  // Found before anything moves: a full backpack leaves the item where it waits.
  if (!FindFirstFreeSlot(inventory)) throw std::runtime_error("There are not slots free.");
  // The dereference relies on the check above that `slotId` holds an entry.
  const int32_t number = AddItemOnFirstFreeSlot(inventory, *RemoveItemFromInventory(inventory, slotId));
  // Shown from the stored entry, since the one in `slotId` is gone by now.
  backpack.ShowItem(number, GetSlotChest(inventory, number)->item);
  return number;
}

void InventoryService::RemoveItemCount(BackpackCells& backpack, const std::string& itemId, int32_t count) {
  if (count <= 0) return;
  Inventory& inventory = GetInventory();
  Slot* entry = GetSlotFromItemId(inventory, itemId);
  if (!entry) return;
  const auto number = SlotNumber(entry->i);
  // Done while `entry` still exists, as the removal below may erase it. From a stack of 5, taking
  // 5 or 7 clears the cell and taking 3 leaves it. An entry without a slot number has no numbered
  // cell to clear.
  if (count >= entry->item.count && number) backpack.RemoveItemPicture(*number);
  RemoveItemOrDecrementCount(inventory, *entry, count);
}

Slot* InventoryService::GetSlotHand1() { return GetSlotBody(GetInventory(), std::string(HAND1)); }

Slot* InventoryService::GetSlotHand2() { return GetSlotBody(GetInventory(), std::string(HAND2)); }

bool InventoryService::IsHand(const std::string& code) { return ItemService::IsHand(code); }

bool InventoryService::IsItemAndSlotValid(const ItemInventory& item, const std::string& code) {
  // The blacksmith's codes are digits too, so they are settled before the test for a slot number.
  if (IsBlacksmithSlot(code)) return CheckBlacksmithSlot(item, code);
  // Numbered cells take anything, so an unidentified item or one above the player's level can
  // still be stored.
  if (SlotNumber(code)) return true;
  if (NeedIdentify(item)) return refuse("identify_item", Texts::GetValue("identify_before"));
  if (IsBody(code) && !HasLevel(item)) {
    DialogUtil::ShowLevelNeed(GetLevelMininum(item));
    return false;
  }
  return IsTypeCorrect(item, code);
}

// Groupable items are refused first, whichever drop slot is meant. The identify slot then takes
// only unidentified items, and the improve slot only identified ones below the top level.
bool InventoryService::CheckBlacksmithSlot(const ItemInventory& item, const std::string& code) {
  if (IsGroupable(item)) {
    DialogUtil::Ok("Ops", "You cannot improve this item.");
    return false;
  }
  if (code == SLOT_IDENTIFY && !NeedIdentify(item)) {
    return refuse("identified", Texts::GetValue("indentify_not_needed"));
  }
  // Tested before identification, so an unidentified item at the top level gets the "max_lvl"
  // dialog.
  if (code == SLOT_IMPROVE && IsLevelMax(item)) return refuse("max_lvl", Texts::GetValue("max_lvl_reached"));
  if (code == SLOT_IMPROVE && NeedIdentify(item)) return refuse("identify_item", Texts::GetValue("identify_before"));
  return true;
}

bool InventoryService::IsTypeCorrect(const ItemInventory& item, const std::string& code) {
  // The other hand matters only when `code` is a hand; other body slots are decided by the item's
  // type alone.
  const ItemDetails& details = GetDetails(item);
  return FitsBodySlot(details, code) && (!IsHand(code) || MayShareHands(details, otherHandFor(item, code)));
}

// The exact opposite of MovimentItem2h for the same arguments: true here means the two hands may
// not be combined.
bool InventoryService::CheckHas2HEquiped(const ItemInventory& item, const std::string& code) {
  return !MayShareHands(GetDetails(item), otherHandFor(item, code));
}

bool InventoryService::MovimentItem2h(const ItemInventory& item, const std::string& code) {
  return MayShareHands(GetDetails(item), otherHandFor(item, code));
}

}  // namespace gloomward
