#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/JsonFwd.h"
#include "model/MultiText.h"

namespace gloomward {

// Effect of a consumable item.
struct UseEffect {
  int32_t recoverEnergy = 0;  // energy points restored
  int32_t attract = 0;        // above 0 for a war horn
};

// One entry of the item catalogue.
struct ItemDetails {
  std::string id;                 // ingots are "mat1" to "mat7"
  int32_t r = 0;                  // rarity, 1 to 7
  int32_t tier = 0;               // 1 or 2
  std::vector<std::string> type;  // main type first, then flags ("2h", "foo")
  MultiText name;
  std::string img;  // picture name inside "Items/" + main type
  UseEffect effect;
  bool groupable = false;  // instances stack in one slot
  MultiText description;
};

// JSON mappings, defined in model/ItemDetails.cpp.
void to_json(Json& json, const UseEffect& record);
void from_json(const Json& json, UseEffect& record);
void to_json(Json& json, const ItemDetails& record);
void from_json(const Json& json, ItemDetails& record);

}  // namespace gloomward
