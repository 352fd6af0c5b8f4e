#include "model/FightOpening.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(FightOpening, monsterHash, monsterId, difficult)

}  // namespace gloomward
