/*
 * Sells one piece of an item in nested steps: changed slots are saved first, then the sale is
 * requested, and only its answer alters the inventory and gold. The slot is captured by value
 * throughout.
 */
#include "services/ShopService.h"

#include <utility>

#include "repository/ShopRepository.h"
#include "rules/BodySlots.h"
#include "rules/InventorySlots.h"
#include "rules/Stacks.h"
#include "services/CharAmounts.h"
#include "services/CharService.h"
#include "services/InventoryService.h"
#include "services/InventorySync.h"
#include "ui/EventManager.h"

namespace gloomward {

void ShopService::Sell(const Slot& slot, std::function<void()> success) {
  InventorySync::SaveIfChanged([slot, success = std::move(success)] {
    ShopRepository::Sell(slot.i, [slot, success] {
      ItemSold(slot);
      // Taken after ItemSold, so the snapshot already includes the sale.
      InventorySync::Snapshot();
      EventManager::TriggerEvent(EventManager::NEW_ITEM_EQUIPED);
      if (success) success();
      EventManager::TriggerEvent(EventManager::DAILY_QUEST);
    });
  });
}

void ShopService::ItemSold(const Slot& slot) {
  Inventory& inventory = InventoryService::GetInventory();
  if (IsBodyCode(slot.i)) {
    RemoveItemFromBody(inventory, slot.i);
  } else if (Slot* entry = GetSlotBackpack(inventory, slot.i)) {
    RemoveItemOrDecrementCount(inventory, *entry, 1);
  }
  // The price is read from the `slot` passed in, not from the inventory entry, which may be gone
  // after the removal.
  AddGold(CharService::GetPlayerChar(), slot.item.price);
}

}  // namespace gloomward
