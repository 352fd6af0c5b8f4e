#pragma once

#include "server/catalogue/Catalogue.h"

namespace gloomward::server {

// Checks the rules the game relies on across a loaded catalogue; throws ContentError naming
// the file and the entry at the first rule broken.
void checkCatalogue(const Catalogue& catalogue);

// The parts, in the order checkCatalogue runs them (items first: the others refer to them).
void checkItems(const Catalogue& catalogue);
void checkNewCharacter(const Catalogue& catalogue);
void checkSkills(const Catalogue& catalogue);
void checkMonsters(const Catalogue& catalogue);
void checkShopsAndRewards(const Catalogue& catalogue);
void checkWorld(const Catalogue& catalogue);
void checkLoot(const Catalogue& catalogue);

}  // namespace gloomward::server
