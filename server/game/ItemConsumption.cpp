#include "server/game/ItemConsumption.h"

#include <stdexcept>

#include "rules/ItemTypes.h"
#include "rules/Regeneration.h"
#include "rules/Stacks.h"

namespace gloomward::server {
namespace {

// The client's order: energy when the item restores any, else the war horn, else nothing.
void applyEffect(StoredCharacter& character, const UseEffect& effect, const GameParams& params, int64_t nowMs) {
  if (effect.recoverEnergy > 0) {
    AddToCount(EnergyOf(character.record, params), effect.recoverEnergy, nowMs);
  } else if (effect.attract > 0) {
    // Blown now, its monsters come when the client names the spot ("/quadrant/horn").
    ++character.warHorns;
  }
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
  applyEffect(character, kind->details.effect, catalogue.params, nowMs);
}

}  // namespace gloomward::server
