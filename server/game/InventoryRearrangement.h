#pragma once

#include "model/Inventory.h"
#include "model/PlayerChar.h"
#include "server/catalogue/Catalogue.h"

namespace gloomward::server {

// Judges an inventory a player sends back: it must be `held` rearranged, nothing more. Each
// slot id is valid for its list (body codes in `body`; in `slots` the numbers the bought rows
// unlock and the blacksmith's drop slots) and used once, the items are exactly those held
// (see checkSameItems) and what is worn obeys the equipment rule at the character's level.
// Throws std::invalid_argument with a text for the player naming the first fault.
void checkRearrangement(const Inventory& held, const Inventory& proposed, const PlayerChar& character,
                        const Catalogue& catalogue);

}  // namespace gloomward::server
