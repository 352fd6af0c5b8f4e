#include "services/InventorySync.h"

#include <utility>

#include "net/JsonBkp.h"
#include "repository/InventoryRepository.h"
#include "rules/Slots.h"
#include "services/InventoryService.h"

namespace gloomward {

namespace {

JsonBkp& known() {
  static JsonBkp snapshot;
  return snapshot;
}

// Saved sorted, so the snapshot is taken sorted too: a save's own sorting is no change.
Inventory& sorted() {
  Inventory& inventory = InventoryService::GetInventory();
  Sort(inventory);
  return inventory;
}

}  // namespace

void InventorySync::Snapshot() { known().SaveObject(sorted()); }

bool InventorySync::IsChanged() { return known().IsJsonChanged(sorted()); }

void InventorySync::SaveIfChanged(std::function<void()> then) {
  if (!IsChanged()) {
    if (then) then();
    return;
  }
  InventoryRepository::SaveInventory([then = std::move(then)] {
    Snapshot();
    if (then) then();
  });
}

}  // namespace gloomward
