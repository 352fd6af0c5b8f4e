/*
 * Answers inventory questions by handing them to the overloads of the same names in the rules,
 * which take the missing facts as an extra last argument. That argument is either the loaded item
 * catalogue or the number of rows the loaded character has bought. It also selects the overload:
 * without it a function here would call itself without end.
 */
#include "services/InventoryQueries.h"

#include <utility>

#include "repository/ItemRepository.h"
#include "rules/BodySlots.h"
#include "rules/Equipment.h"
#include "rules/Hands.h"
#include "services/CharService.h"

namespace gloomward {

bool IsBody(const std::string& id) { return IsBodyCode(id); }

void RemoveItem(Inventory& inventory, const std::string& slotId, int32_t count) {
  RemoveItem(inventory, slotId, count, ItemRepository::GetCatalogue());
}

// Read from the character at each call and not kept here, so the slot functions below work with
// the current number of rows.
int32_t GetRowsUnlocked() { return CharService::GetPlayerChar().GetSlotsBought(); }

int32_t GetSlotCount() { return UnlockedSlotCount(GetRowsUnlocked()); }

int32_t CountFreeSlot(const Inventory& inventory) { return CountFreeSlot(inventory, GetRowsUnlocked()); }

// An empty answer means a full backpack; MoveItemToFirstEmptySlot relies on this to stop before it
// takes the item out of its slot.
std::optional<std::string> FindFirstFreeSlot(const Inventory& inventory) {
  return FindFirstFreeSlot(inventory, GetRowsUnlocked());
}

int32_t AddItemOnFirstFreeSlot(Inventory& inventory, ItemInventory item) {
  return AddItemOnFirstFreeSlot(inventory, std::move(item), GetRowsUnlocked());
}

Attr GetSumAttrEquiped(const Inventory& inventory) {
  return GetSumAttrEquiped(inventory, ItemRepository::GetCatalogue());
}

// Works on `attr` in place, for the one item given; GetSumAttrEquiped is the call for everything
// worn.
void DoubleWeaponPenality(const Inventory& inventory, Attr& attr, const ItemInventory& item) {
  DoubleWeaponPenality(inventory, attr, item, ItemRepository::GetCatalogue());
}

bool HasShield(const Inventory& inventory) { return HasShield(inventory, ItemRepository::GetCatalogue()); }

bool HasBow(const Inventory& inventory) { return HasBow(inventory, ItemRepository::GetCatalogue()); }

bool HasStaff(const Inventory& inventory) { return HasStaff(inventory, ItemRepository::GetCatalogue()); }

bool HasDoubleDagger(const Inventory& inventory) { return HasDoubleDagger(inventory, ItemRepository::GetCatalogue()); }

bool HasWeaponDoubleHands(const Inventory& inventory) {
  return HasWeaponDoubleHands(inventory, ItemRepository::GetCatalogue());
}

bool HasOneHanddedWeapon(const Inventory& inventory) {
  return HasOneHanddedWeapon(inventory, ItemRepository::GetCatalogue());
}

bool HasTwoHanddedWeapon(const Inventory& inventory) {
  return HasTwoHanddedWeapon(inventory, ItemRepository::GetCatalogue());
}

}  // namespace gloomward
