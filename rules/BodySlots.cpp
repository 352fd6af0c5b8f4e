/*
 * Each test is a linear, exact search of a fixed list, so an unknown code simply belongs to no
 * group.
 */
#include "rules/BodySlots.h"

#include <algorithm>

namespace gloomward {

bool IsBodyCode(std::string_view code) { return std::ranges::find(BODY_SLOTS, code) != BODY_SLOTS.end(); }

bool IsWeaponCode(std::string_view code) { return std::ranges::find(WEAPONS, code) != WEAPONS.end(); }

bool IsArmourCode(std::string_view code) { return std::ranges::find(ARMOUR, code) != ARMOUR.end(); }

bool IsHandCode(std::string_view code) { return code == HAND1 || code == HAND2; }

bool IsRingCode(std::string_view code) { return code == RING1 || code == RING2; }

// Whatever is not "han1" answers "han1", so callers pass a hand code.
std::string_view OtherHand(std::string_view hand) { return hand == HAND1 ? HAND2 : HAND1; }

}  // namespace gloomward
