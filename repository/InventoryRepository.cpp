#include "repository/InventoryRepository.h"

#include <utility>

#include "engine/core/Log.h"
#include "net/Repository.h"

namespace gloomward {

void InventoryRepository::LoadInventory(std::function<void()> done) {
  Repository<Inventory>().Get("/inventory", [done = std::move(done)](Inventory answer) {
    engine::Log::info("Inventory Loaded");
    inventory = std::move(answer);
    if (done) done();
  });
}

Inventory* InventoryRepository::GetInventory() { return inventory ? &*inventory : nullptr; }

void InventoryRepository::ClearInventory() { inventory.reset(); }

}  // namespace gloomward
