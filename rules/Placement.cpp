/*
 * Decides from type codes whether an item goes into a body slot and whether two hand items may be
 * held together.
 */
#include "rules/Placement.h"

#include "rules/BodySlots.h"
#include "rules/ItemTypes.h"

namespace gloomward {

bool FitsBodySlot(const ItemDetails& item, std::string_view code) {
  if (IsWeapon(item)) return IsHandCode(code);
  const std::string& mainType = GetMainType(item);
  if (mainType == RING) return IsRingCode(code);
  // Excluding the hands leaves them to the weapon branch alone.
  return IsBodyCode(code) && !IsHandCode(code) && mainType == code;
}

bool MayShareHands(const ItemDetails& placed, const ItemDetails* otherHand) {
  return !otherHand || (!Is2H(placed) && !Is2H(*otherHand));
}

}  // namespace gloomward
