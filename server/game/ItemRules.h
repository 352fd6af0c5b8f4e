#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/ItemDetails.h"

namespace gloomward::server {

// An item attribute read from its text form "code-value" ("dmg-12").
struct ItemAttributeValue {
  std::string code;
  int32_t value = 0;
};

// Reads "code-value" with a known attribute code and a decimal value; nothing otherwise.
std::optional<ItemAttributeValue> parseItemAttribute(std::string_view text);

// Weapons (a shield included) and armour: the items worn on the body.
bool isEquipment(const ItemDetails& item);

bool isTwoHanded(const ItemDetails& item);

// The character level needed to wear the item: 0 for stackable goods, otherwise by tier and
// rarity (tier 1 from Epic up, every tier-2 item), as the client counts it.
int32_t requiredLevel(const ItemDetails& item);

// Whether the item may be worn in that body slot: weapons in the hands, rings in either ring
// slot, other armour in the slot of its own name.
bool fitsBodySlot(const ItemDetails& item, std::string_view slot);

}  // namespace gloomward::server
