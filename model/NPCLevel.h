#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/JsonFwd.h"
#include "model/Price.h"

namespace gloomward {

// The character's level of one NPC.
struct LevelNPC {
  std::string name;  // NPC id
  int32_t lv = 1;
};

// An item to hand in for an NPC level.
struct NPCImprovementLoot {
  std::string id;  // catalogue item id
  int32_t count = 0;
};

// What one NPC level-up costs.
struct NPCLevel {
  int32_t lv = 0;                         // the level it starts from
  int32_t gold = 0;                       // paid with the items
  std::vector<NPCImprovementLoot> price;  // items to hand in
  Price price2;                           // the alternative price, in gems
};

// Improvement requirements of one NPC; levels[k] leads from level k + 1 to k + 2.
struct NPCImprovement {
  std::string name;  // NPC id
  std::vector<NPCLevel> levels;
};

// JSON mappings, defined in model/NPCLevel.cpp.
void to_json(Json& json, const LevelNPC& record);
void from_json(const Json& json, LevelNPC& record);
void to_json(Json& json, const NPCImprovementLoot& record);
void from_json(const Json& json, NPCImprovementLoot& record);
void to_json(Json& json, const NPCLevel& record);
void from_json(const Json& json, NPCLevel& record);
void to_json(Json& json, const NPCImprovement& record);
void from_json(const Json& json, NPCImprovement& record);

}  // namespace gloomward
