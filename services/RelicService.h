#pragma once

#include "model/Relic.h"

namespace gloomward {

// Every requirement the relic lists is met by the player's own equipped items: "staff",
// "bow", "ddagger" (two daggers).
bool AbleToUse(const Relic& relic);

}  // namespace gloomward
