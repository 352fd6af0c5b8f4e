/*
 * Answers questions about a catalogue entry from its type codes in two ways. The weapon and
 * equipment tests read only the first code and so throw on an empty list, while the flag tests
 * search the whole list and answer false for an empty one.
 */
#include "rules/ItemTypes.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "rules/BodySlots.h"

namespace gloomward {
namespace {

bool hasType(const ItemDetails& item, std::string_view code) {
  return std::ranges::find(item.type, code) != item.type.end();
}

}  // namespace

// The reference points into the entry's own list, so it must not outlive it.
const std::string& GetMainType(const ItemDetails& item) {
  if (item.type.empty()) throw std::invalid_argument("Item has no type codes. id=" + item.id);
  return item.type.front();
}

bool IsWeapon(const ItemDetails& item) { return IsWeaponCode(GetMainType(item)); }
bool IsEquipment(const ItemDetails& item) { return IsWeapon(item) || IsArmourCode(GetMainType(item)); }
bool IsFood(const ItemDetails& item) { return hasType(item, FOOD); }
bool IsConsumable(const ItemDetails& item) { return IsFood(item); }
bool Is2H(const ItemDetails& item) { return hasType(item, TWO_HANDED); }
bool IsDagger(const ItemDetails& item) { return hasType(item, DAGGER); }
bool IsShield(const ItemDetails& item) { return hasType(item, SHIELD); }
bool IsBow(const ItemDetails& item) { return hasType(item, BOW); }
bool IsStaff(const ItemDetails& item) { return hasType(item, STAFF); }

}  // namespace gloomward
