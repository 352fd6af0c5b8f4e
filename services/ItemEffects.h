#pragma once

#include "model/ItemDetails.h"

namespace gloomward {

// What using a consumable does once the server has taken the piece: an energy drink restores
// energy; a war horn's summoning belongs to the map, which brings it.
void Use(const UseEffect& effect);

}  // namespace gloomward
