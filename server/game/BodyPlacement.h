#pragma once

#include <cstdint>
#include <vector>

#include "model/Inventory.h"
#include "server/catalogue/Catalogue.h"

namespace gloomward::server {

// Checks what is worn against the equipment rule: each item identified, its required level
// reached by `characterLevel`, fitting its slot (weapons and shields in the hands, rings in
// either ring slot, other armour in the slot of its main type), and a two-handed weapon with
// the other hand empty. Throws std::invalid_argument naming the first item that breaks it.
// The slot ids must already be body slot codes, each used once.
void checkBody(const std::vector<Slot>& body, const Catalogue& catalogue, int32_t characterLevel);

}  // namespace gloomward::server
