#include "server/game/ItemConsumption.h"

#include <stdexcept>

#include "rules/ItemTypes.h"
#include "rules/Regeneration.h"
#include "rules/Stacks.h"

namespace gloomward::server {
namespace {

// The client's order: energy when the item restores any, else the war horn, else nothing.
void applyEffect(PlayerChar& record, const UseEffect& effect, const GameParams& params, int64_t nowMs) {
  if (effect.recoverEnergy > 0) {
    AddToCount(EnergyOf(record, params), effect.recoverEnergy, nowMs);
  }
  // A war horn changes nothing on the character: the monsters it calls come with the quadrant.
}

}  // namespace

void consumeItem(StoredCharacter& character, const Catalogue& catalogue, const std::string& itemId,
                 const std::string& slotId, int64_t nowMs) {
  Slot* stack = GetSlotHolding(character.inventory, slotId, itemId);
  if (!stack) throw std::invalid_argument("Slot " + slotId + " holds no " + itemId + " to use.");
  const ItemKind* kind = catalogue.findItem(itemId);
  if (!kind || !IsConsumable(kind->details)) {
    throw std::invalid_argument(itemId + " cannot be used: only consumables can.");
  }
  RemoveItemOrDecrementCount(character.inventory, *stack, 1);
  applyEffect(character.record, kind->details.effect, catalogue.params, nowMs);
}

}  // namespace gloomward::server
