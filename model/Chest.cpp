/*
 * Converts chest catalogue entries to and from JSON, nesting Price and MultiText through their own
 * mappings.
 */
#include "model/Chest.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(ChestDetails, id, npcLevel, img, name, description, price, lv, tier, drop, gold_min, gold_max)

}  // namespace gloomward
