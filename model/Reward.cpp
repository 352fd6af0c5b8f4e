#include "model/Reward.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(SlotReward, slotId, item)
GLOOMWARD_JSON_RECORD(Valuables, gold, keys, gems)
GLOOMWARD_JSON_RECORD(Extra, id, type)
GLOOMWARD_JSON_RECORD(Stash, id, description, items, valuables, extra)

}  // namespace gloomward
