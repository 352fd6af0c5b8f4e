#pragma once

#include <functional>

#include "model/ItemDetails.h"

namespace gloomward {

// What using a consumable does once the server has taken the piece: an energy drink restores
// energy (only that, when an effect has both); a war horn's summoning belongs to the map,
// which installs it.
void Use(const UseEffect& effect);
void SetWarHornUse(std::function<void()> use);

}  // namespace gloomward
