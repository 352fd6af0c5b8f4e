#pragma once

#include "model/GameParams.h"
#include "model/PlayerChar.h"

namespace gloomward::server {

// Buys the next six-slot row at its price in `slotsPrices` (index: rows bought so far).
// Throws std::invalid_argument, changing nothing, at all rows bought ("Char already have all
// slots.") or when the character cannot pay.
void buySlotRow(PlayerChar& character, const GameParams& params);

}  // namespace gloomward::server
