#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/JsonFwd.h"
#include "model/MultiText.h"
#include "model/Price.h"

namespace gloomward {

// One entry of the chest catalogue. Chest 8 goes with the level-up reward, chest 100 with
// stash deliveries.
struct ChestDetails {
  int32_t id = 0;
  int32_t npcLevel = 0;  // Rachel's level needed; 0 when not sold on the reward screen
  std::string img;       // picture under "Images/chests/"
  MultiText name;
  MultiText description;
  Price price;     // its currency decides the list the chest is shown in
  int32_t lv = 0;  // character level needed
  int32_t tier = 0;
  std::vector<std::string> drop;  // drop-chance lines shown to the player
  int32_t gold_min = 0;
  int32_t gold_max = 0;
};

// JSON mappings, defined in model/Chest.cpp.
void to_json(Json& json, const ChestDetails& record);
void from_json(const Json& json, ChestDetails& record);

}  // namespace gloomward
