#pragma once

#include <cstdint>
#include <string>

#include "server/storage/Store.h"

namespace gloomward::server {

// Sells one piece of the item in `slotId` (a body slot or a numbered slot "0" to "71") to the
// merchant: the piece leaves the inventory (a stack shrinks, and goes at 0) and the character
// receives the price the server keeps on that instance. Throws
// std::invalid_argument, changing nothing, for another slot id, an empty slot, or gold that
// would pass the largest amount a purse holds.
void sellItem(StoredCharacter& character, const std::string& slotId);

}  // namespace gloomward::server
