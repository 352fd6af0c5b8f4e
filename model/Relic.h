#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/JsonFwd.h"
#include "model/MultiText.h"
#include "model/Price.h"

namespace gloomward {

// One entry of the relic catalogue.
struct Relic {
  int32_t id = 0;
  MultiText name;
  MultiText description;
  std::string img;                   // picture under "Items/relic/"
  int32_t rarity = 0;                // 1 to 7
  std::string effect;                // Lua snippet changing p1.attr; empty for none
  bool sell = false;                 // offered by the jeweler
  Price price;                       // cost at the jeweler
  std::vector<std::string> require;  // "staff", "bow", "ddagger"
};

// JSON mappings, defined in model/Relic.cpp.
void to_json(Json& json, const Relic& record);
void from_json(const Json& json, Relic& record);

}  // namespace gloomward
