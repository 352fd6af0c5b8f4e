/*
 * Converts trophy totals and dungeon progress to and from JSON; completion is derived, never sent.
 */
#include "model/CharProgress.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(TrophiesUpdated, trophies)
GLOOMWARD_JSON_RECORD(CharProgress, progress, bravery, rewarded)

}  // namespace gloomward
