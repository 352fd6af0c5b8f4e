#pragma once

#include "model/Inventory.h"
#include "server/catalogue/Catalogue.h"

namespace gloomward::server {

// Checks that `proposed` holds exactly the items of `held`, wherever they lie: every
// instance of a non-groupable item once, with every wire field as the server keeps it, and
// of each groupable item (catalogue `groupable`) the same total of pieces, split into stacks
// of at least one. Throws std::invalid_argument naming the first difference.
void checkSameItems(const Inventory& held, const Inventory& proposed, const Catalogue& catalogue);

}  // namespace gloomward::server
