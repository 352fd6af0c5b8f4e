/*
 * Converts fight openings and seeds to and from JSON; "{}" reads as monsterId 0, difficult 0.
 */
#include "model/FightOpening.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(FightOpening, monsterHash, monsterId, difficult)
GLOOMWARD_JSON_RECORD(FightSeed, seed)

}  // namespace gloomward
