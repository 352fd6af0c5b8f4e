/*
 * Answers questions about the hands by looking up the item details behind each hand slot and
 * putting a test to them. The questions come in two shapes, either hand or both hands, each
 * written once as a template that takes the test. The details are looked up afresh on each call,
 * so an answer follows the inventory as it stands.
 */
#include "rules/Hands.h"

#include <string>

#include "rules/BodySlots.h"
#include "rules/InventorySlots.h"
#include "rules/ItemTypes.h"

namespace gloomward {
namespace {

// Null stands for an empty hand; both templates check for it before running a test.
const ItemDetails* handItem(const Inventory& inventory, std::string_view hand, const ItemCatalogue& catalogue) {
  const Slot* slot = GetSlotBody(inventory, std::string(hand));
  return slot ? &catalogue.GetItemDetailById(slot->item.id) : nullptr;
}

template <typename Test>
bool eitherHand(const Inventory& inventory, const ItemCatalogue& catalogue, Test test) {
  for (const std::string_view hand : {HAND1, HAND2}) {
    const ItemDetails* item = handItem(inventory, hand, catalogue);
    if (item && test(*item)) return true;
  }
  return false;
}

// One empty hand makes the answer false whatever the other holds.
template <typename Test>
bool bothHands(const Inventory& inventory, const ItemCatalogue& catalogue, Test test) {
  const ItemDetails* one = handItem(inventory, HAND1, catalogue);
  const ItemDetails* two = handItem(inventory, HAND2, catalogue);
  return one && two && test(*one) && test(*two);
}

}  // namespace

bool HasShield(const Inventory& inventory, const ItemCatalogue& catalogue) {
  return eitherHand(inventory, catalogue, IsShield);
}

bool HasBow(const Inventory& inventory, const ItemCatalogue& catalogue) {
  return eitherHand(inventory, catalogue, IsBow);
}

bool HasStaff(const Inventory& inventory, const ItemCatalogue& catalogue) {
  return eitherHand(inventory, catalogue, IsStaff);
}

bool HasDoubleDagger(const Inventory& inventory, const ItemCatalogue& catalogue) {
  return bothHands(inventory, catalogue, IsDagger);
}

bool HasWeaponDoubleHands(const Inventory& inventory, const ItemCatalogue& catalogue) {
  // Asks only that neither item is a shield, so two daggers pass too; the dual-wield penalty
  // excludes them through HasDoubleDagger.
  return bothHands(inventory, catalogue, [](const ItemDetails& item) { return !IsShield(item); });
}

bool HasOneHanddedWeapon(const Inventory& inventory, const ItemCatalogue& catalogue) {
  // All three conditions must hold for the same item: a shield in one hand and a two-handed weapon
  // in the other answer false.
  return eitherHand(inventory, catalogue,
                    [](const ItemDetails& item) { return IsWeapon(item) && !Is2H(item) && !IsShield(item); });
}

bool HasTwoHanddedWeapon(const Inventory& inventory, const ItemCatalogue& catalogue) {
  return eitherHand(inventory, catalogue, [](const ItemDetails& item) { return IsWeapon(item) && Is2H(item); });
}

}  // namespace gloomward
