#pragma once

#include <string_view>

#include "model/ItemDetails.h"

namespace gloomward {

// Which body slot an item may be worn in. Identification and the required level are asked
// apart (ItemInventory::needIdentify, GetLevelMininum).

// A weapon (a shield included) fits either hand, a ring either ring slot, any other item only
// the body slot named by its main type; nothing fits a code that is no body slot.
bool FitsBodySlot(const ItemDetails& item, std::string_view code);
// Whether `placed`, a weapon, may be held while the other hand holds `otherHand` (null for an
// empty hand): a two-handed weapon needs the other hand empty, and nothing joins one.
bool MayShareHands(const ItemDetails& placed, const ItemDetails* otherHand);

}  // namespace gloomward
