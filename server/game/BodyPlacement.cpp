/*
 * Judges what is worn in two passes: each item by itself, for identification, level and slot, and
 * then the two hands together. The catalogue supplies the details the rules read, so an id it
 * lacks is refused before any other check of that item. Faults are thrown as they are found, in
 * the order of the list.
 */
#include "server/game/BodyPlacement.h"

#include <stdexcept>
#include <string>

#include "rules/BodySlots.h"
#include "rules/ItemTypes.h"
#include "rules/Placement.h"
#include "rules/RequiredLevel.h"

namespace gloomward::server {
namespace {

const ItemKind& wornKind(const Slot& slot, const Catalogue& catalogue) {
  const ItemKind* kind = catalogue.findItem(slot.item.id);
  if (!kind) throw std::invalid_argument("\"" + slot.item.id + "\" in " + slot.i + " is no catalogue item.");
  return *kind;
}

void checkWorn(const Slot& slot, const ItemKind& kind, int32_t characterLevel) {
  const std::string where = slot.item.id + " in " + slot.i;
  if (slot.item.needIdentify) throw std::invalid_argument(where + " must be identified before it is worn.");
  const int32_t level = GetLevelMininum(kind.details);
  if (characterLevel < level) {
    throw std::invalid_argument(where + " needs level " + std::to_string(level) + "; the character is level " +
                                std::to_string(characterLevel) + ".");
  }
  if (!FitsBodySlot(kind.details, slot.i)) {
    throw std::invalid_argument(slot.item.id + " cannot be worn in " + slot.i + ".");
  }
}

}  // namespace

void checkBody(const std::vector<Slot>& body, const Catalogue& catalogue, int32_t characterLevel) {
  // Null stands for an empty hand; the hands are compared after the loop because the list may name
  // them in either order.
  const ItemDetails* hands[2] = {nullptr, nullptr};
  for (const Slot& slot : body) {
    const ItemKind& kind = wornKind(slot, catalogue);
    checkWorn(slot, kind, characterLevel);
    if (slot.i == HAND1) hands[0] = &kind.details;
    if (slot.i == HAND2) hands[1] = &kind.details;
  }
  if (!hands[0] || MayShareHands(*hands[0], hands[1])) return;
  // The text names the item in HAND1 if that one is two-handed, otherwise the one in HAND2.
  const ItemDetails& twoHanded = Is2H(*hands[0]) ? *hands[0] : *hands[1];
  throw std::invalid_argument(twoHanded.id + " is two-handed: the other hand must stay empty.");
}

}  // namespace gloomward::server
