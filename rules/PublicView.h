#pragma once

#include "model/Inventory.h"
#include "model/PlayerChar.h"

namespace gloomward {

// A character as other players see it (CharValues).

// id, nm, img, race, exp, relics and mount of the record, with its inventory; no defence
// build and no skills. The player's own values, as the client builds them.
CharValues GetValues(const PlayerChar& character, const Inventory& inventory);
// GetValues with the defence build (build 5) and the owned skills: what the server sends of
// another character, and all a client needs to build that character's attributes and fighter.
CharValues GetPublicValues(const PlayerChar& character, const Inventory& inventory);

}  // namespace gloomward
