/*
 * Converts NPC levels and their costs to and from JSON; an absent lv reads as 1 in LevelNPC but 0
 * in NPCLevel.
 */
#include "model/NPCLevel.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(LevelNPC, name, lv)
GLOOMWARD_JSON_RECORD(NPCImprovementLoot, id, count)
GLOOMWARD_JSON_RECORD(NPCLevel, lv, gold, price, price2)
GLOOMWARD_JSON_RECORD(NPCImprovement, name, levels)

}  // namespace gloomward
