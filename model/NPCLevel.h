#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/JsonRecord.h"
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
  int32_t lv = 0;    // the level it starts from
  int32_t gold = 0;  // paid with the items
  std::vector<NPCImprovementLoot> price;  // items to hand in
  Price price2;                           // the alternative price, in gems
};

// Improvement requirements of one NPC; levels[k] leads from level k + 1 to k + 2.
struct NPCImprovement {
  std::string name;  // NPC id
  std::vector<NPCLevel> levels;
};

GLOOMWARD_JSON_RECORD(LevelNPC, name, lv)
GLOOMWARD_JSON_RECORD(NPCImprovementLoot, id, count)
GLOOMWARD_JSON_RECORD(NPCLevel, lv, gold, price, price2)
GLOOMWARD_JSON_RECORD(NPCImprovement, name, levels)

}  // namespace gloomward
