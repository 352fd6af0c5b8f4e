#pragma once

#include <cstdint>
#include <string>

#include "server/catalogue/Catalogue.h"
#include "server/storage/Store.h"

namespace gloomward::server {

// Uses one piece of the catalogue item `itemId` from the numbered slot `slotId`, the stack the
// player used on the client: it shrinks, and goes at 0, and the item's effect from the
// catalogue applies. The character's counters must be up to `nowMs` already. Throws
// std::invalid_argument, changing nothing, when that slot does not hold the item or the item
// is no consumable.
void consumeItem(StoredCharacter& character, const Catalogue& catalogue, const std::string& itemId,
                 const std::string& slotId, int64_t nowMs);

}  // namespace gloomward::server
