/*
 * Tests a relic's requirements against the player's inventory and the item catalogue.
 */
#include "services/RelicService.h"

#include "repository/ItemRepository.h"
#include "rules/Requirements.h"
#include "services/InventoryService.h"

namespace gloomward {

bool AbleToUse(const Relic& relic) {
  // Returns before GetInventory is called, so a relic without requirements needs no loaded
  // inventory.
  if (relic.require.empty()) return true;
  return AbleToUse(relic, InventoryService::GetInventory(), ItemRepository::GetCatalogue());
}

}  // namespace gloomward
