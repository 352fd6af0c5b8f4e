/*
 * Passes a drop on a tab to the backpack view, if set.
 */
#include "components/dragdrop/TabInventory.h"

#include "components/inventory/BackpackAndChests.h"

namespace gloomward {

void TabInventory::OnDrop() {
  if (BackpackAndChests* view = backpack.get()) view->DropItemOnFirstFreeSlot(tabId);
}

}  // namespace gloomward
