#pragma once

#include <cstdint>
#include <string>

#include "server/catalogue/Catalogue.h"
#include "server/storage/Store.h"

namespace gloomward::server {

// Uses one piece of the first `slots` stack (list order, as the client picks it) of the
// catalogue item `itemId`: the stack shrinks, and goes at 0, and the item's effect from the
// catalogue applies. The character's counters must be up to `nowMs` already. Throws
// std::invalid_argument when no such stack is held or the item is no consumable.
void consumeItem(StoredCharacter& character, const Catalogue& catalogue, const std::string& itemId, int64_t nowMs);

}  // namespace gloomward::server
