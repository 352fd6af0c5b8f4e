/*
 * Converts arena leagues and their rewards to and from JSON; absent reward amounts read as 0.
 */
#include "model/League.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(LeagueReward, gold, keys, gems)
GLOOMWARD_JSON_RECORD(League, id, name, trophiesNeed, reward, img, difficulty)

}  // namespace gloomward
