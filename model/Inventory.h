#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/JsonFwd.h"

namespace gloomward {

// One item instance. The client's derived values (the catalogue entry and the attribute set
// the item adds) are not part of the record: they never travel.
struct ItemInventory {
  std::string id;              // catalogue id, or "gold", "keys", "gem" for a currency delivered as an item
  int32_t price = 0;           // gold received when sold to a merchant
  std::string p;               // primary attribute, "code-value" at improvement level 0
  std::vector<std::string> s;  // secondary attributes, "code-value" each
  int32_t lv = 0;              // improvement level, 0 to 5
  int32_t count = 1;           // pieces in a stack
  bool needIdentify = false;
};

// An occupied slot; empty slots have no entry.
struct Slot {
  std::string i;  // slot id: a body slot code, or a slot number in decimal
  ItemInventory item;
};

// The character's body, backpack, chests and blacksmith drop slots.
struct Inventory {
  std::vector<Slot> body;   // ids are body slot codes
  std::vector<Slot> slots;  // ids are slot numbers: "0".."71", "500", "510", "520"
};

// JSON mappings, defined in model/Inventory.cpp.
void to_json(Json& json, const ItemInventory& record);
void from_json(const Json& json, ItemInventory& record);
void to_json(Json& json, const Slot& record);
void from_json(const Json& json, Slot& record);
void to_json(Json& json, const Inventory& record);
void from_json(const Json& json, Inventory& record);

}  // namespace gloomward
