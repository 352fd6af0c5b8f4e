#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/Attr.h"
#include "model/PlayerChar.h"
#include "rules/ItemCatalogue.h"

namespace gloomward {

// A character's complete attribute set: race and level, worn items, then the modifiers (mount,
// passive skills, relics), each seeing only base plus items and adding its own change.

// What one modifier makes of a copy of base plus items.
using AttrModifier = std::function<Attr(const Attr&)>;

// The race and level base of `c` plus everything it wears; the level is read from its
// experience under the cap `maxLevel`. Throws as GetRaceRecord for an unknown race.
Attr GetBaseAttr(const CharValues& c, int32_t maxLevel, const ItemCatalogue& catalogue);
// `base` plus, for each modifier in order, what it changed on its own copy of `base`.
Attr CompleteAttr(const Attr& base, const std::vector<AttrModifier>& modifiers);

}  // namespace gloomward
