/*
 * Holds one optional inventory that loading or storing fills, saving sorts and posts, and clearing
 * empties. GetInventory points into that optional, so its pointer must not be used after
 * ClearInventory.
 */
#include "repository/InventoryRepository.h"

#include <utility>

#include "engine/core/Log.h"
#include "net/None.h"
#include "net/Repository.h"
#include "rules/Slots.h"

namespace gloomward {

void InventoryRepository::LoadInventory(std::function<void()> done) {
  Repository<Inventory>().Get("/inventory", [done = std::move(done)](Inventory answer) {
    engine::Log::info("Inventory Loaded");
    StoreInventory(std::move(answer));
    if (done) done();
  });
}

void InventoryRepository::StoreInventory(Inventory answer) { inventory = std::move(answer); }

void InventoryRepository::SaveInventory(std::function<void()> success) {
  // `success` is not called in this case, so a caller must not wait for it.
  if (!inventory) return;
  Sort(*inventory);
  Repository<None>().Post("/inventory", *inventory, Repository<None>::OnDone(std::move(success)));
}

Inventory* InventoryRepository::GetInventory() { return inventory ? &*inventory : nullptr; }

void InventoryRepository::ClearInventory() { inventory.reset(); }

}  // namespace gloomward
