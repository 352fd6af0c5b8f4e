/*
 * Tests type codes against the fixed slot and weapon codes, and uses up consumables. ConsumeItem
 * checks the slot locally and sends the request; the inventory and the effect wait for the
 * answer's callback.
 */
#include "services/ItemService.h"

#include <stdexcept>
#include <utility>

#include "repository/ItemRepository.h"
#include "services/InventoryQueries.h"
#include "services/InventoryService.h"
#include "services/ItemEffects.h"
#include "services/ItemInstance.h"

namespace gloomward {

bool ItemService::IsBody(std::string_view code) { return IsBodyCode(code); }

bool ItemService::IsWeapon(std::string_view code) { return IsWeaponCode(code); }

bool ItemService::IsHand(std::string_view code) { return IsHandCode(code); }

void ItemService::ConsumeItem(const std::string& slotId, const ItemInventory& item, std::function<void()> success) {
  if (!GetSlotBackpack(InventoryService::GetInventory(), slotId)) {
    throw std::invalid_argument("No item in slot " + slotId + " to consume.");
  }
  // Read now and captured by value, so the callback does not depend on `item` still existing.
  const UseEffect effect = GetDetails(item).effect;
  ItemRepository::ConsumeItem(
      [slotId, itemId = item.id, effect, success = std::move(success)] {
        // Found again: the inventory may have changed while the request was on its way.
        Inventory& inventory = InventoryService::GetInventory();
        // A null result skips only the removal; the effect and `success` still follow.
        if (Slot* entry = GetSlotHolding(inventory, slotId, itemId)) RemoveItemOrDecrementCount(inventory, *entry, 1);
        Use(effect);
        if (success) success();
      },
      item.id, slotId);
}

}  // namespace gloomward
