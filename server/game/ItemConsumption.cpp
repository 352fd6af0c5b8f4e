#include "server/game/ItemConsumption.h"

#include <algorithm>
#include <stdexcept>

#include "server/game/Regeneration.h"

namespace gloomward::server {
namespace {

bool isConsumable(const ItemDetails& item) {
  return std::find(item.type.begin(), item.type.end(), "foo") != item.type.end();
}

// The client's order: energy when the item restores any, else the war horn, else nothing.
void applyEffect(PlayerChar& record, const UseEffect& effect, const GameParams& params, int64_t nowMs) {
  if (effect.recoverEnergy > 0) {
    increment(energyOf(record, params), effect.recoverEnergy, nowMs);
  }
  // A war horn changes nothing on the character: the monsters it calls come with the quadrant.
}

}  // namespace

void consumeItem(StoredCharacter& character, const Catalogue& catalogue, const std::string& itemId, int64_t nowMs) {
  auto& slots = character.inventory.slots;
  const auto stack = std::find_if(slots.begin(), slots.end(), [&](const Slot& slot) { return slot.item.id == itemId; });
  if (stack == slots.end()) {
    throw std::invalid_argument("The inventory holds no " + itemId + " to use.");
  }
  const ItemKind* kind = catalogue.findItem(itemId);
  if (!kind || !isConsumable(kind->details)) {
    throw std::invalid_argument(itemId + " cannot be used: only consumables can.");
  }
  if (--stack->item.count <= 0) slots.erase(stack);
  applyEffect(character.record, kind->details.effect, catalogue.params, nowMs);
}

}  // namespace gloomward::server
