/*
 * Sells one piece from a slot: the slot id, the item and the gold limit are checked in turn, and
 * the inventory and purse change after the last check. A new check belongs before the removal, or
 * a refused sale would already have cost the item.
 */
#include "server/game/ItemSale.h"

#include <limits>
#include <stdexcept>

#include "rules/BodySlots.h"
#include "rules/InventorySlots.h"
#include "rules/Slots.h"
#include "rules/Stacks.h"

namespace gloomward::server {
namespace {

// Worn items and the backpack and chests can be sold; the blacksmith's drop slots cannot.
bool sellableSlot(const std::string& slotId) {
  if (IsBodyCode(slotId)) return true;
  const auto number = SlotNumber(slotId);
  return number && *number < UnlockedSlotCount(ALL_ROWS);
}

}  // namespace

void sellItem(StoredCharacter& character, const std::string& slotId) {
  if (!sellableSlot(slotId)) {
    throw std::invalid_argument("Items are sold from a body slot or a slot number \"0\" to \"" +
                                std::to_string(UnlockedSlotCount(ALL_ROWS) - 1) + "\"; got \"" + slotId + "\".");
  }
  Inventory& inventory = character.inventory;
  const bool worn = IsBodyCode(slotId);
  Slot* entry = worn ? GetSlotBody(inventory, slotId) : GetSlotBackpack(inventory, slotId);
  if (!entry) throw std::invalid_argument("Slot " + slotId + " holds no item to sell.");
  // Read before the removal, after which `entry` may no longer point to this item.
  const int32_t price = entry->item.price;
  PlayerChar& record = character.record;
  // The limit is compared with the maximum less the price because the sum itself could overflow. A
  // negative price is caught first, as subtracting it would overflow too.
  if (price < 0 || record.gold > std::numeric_limits<int32_t>::max() - price) {
    throw std::invalid_argument("Selling the item in slot " + slotId + " would pass the largest amount of gold.");
  }
  if (worn)
    RemoveItemFromBody(inventory, slotId);
  else
    RemoveItemOrDecrementCount(inventory, *entry, 1);
  record.gold += price;
}

}  // namespace gloomward::server
