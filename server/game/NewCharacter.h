#pragma once

#include <cstdint>
#include <string>

#include "model/Inventory.h"
#include "server/catalogue/Catalogue.h"
#include "server/storage/Store.h"

namespace gloomward::server {

struct NewCharacterRequest {
  std::string name;
  std::string race;  // a playable race code
  std::string sex;   // "m" or "f"
};

// A fresh instance of a catalogue item, as loot and purchases hand them out.
ItemInventory makeItemInstance(const ItemKind& item, int32_t count);

// A level-1 character with the starting values and items of the content. Throws
// std::invalid_argument saying what was expected when the name (rules/CharacterNames.h, not
// trimmed here), race or sex is not allowed. Any playable race is taken: whether the player may
// have it is the caller's to check.
StoredCharacter makeNewCharacter(const Catalogue& catalogue, const NewCharacterRequest& request, std::string id);

}  // namespace gloomward::server
