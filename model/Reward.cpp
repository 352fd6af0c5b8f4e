/*
 * Names the members that the JSON conversions cover for each reward record, with Stash building on
 * SlotReward, Valuables and Extra.
 */
#include "model/Reward.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(SlotReward, slotId, item)
GLOOMWARD_JSON_RECORD(Valuables, gold, keys, gems)
GLOOMWARD_JSON_RECORD(Extra, id, type)
GLOOMWARD_JSON_RECORD(Stash, id, description, items, valuables, extra)
GLOOMWARD_JSON_RECORD(Reward, items, gold, gems, keys)
GLOOMWARD_JSON_RECORD(Loot, exp, gold, keys, gems, trophies, loot)

}  // namespace gloomward
