/*
 * Converts map cells, their monsters and NPCs, and the horn request to and from JSON.
 */
#include "model/Quadrant.h"

#include "model/JsonRecord.h"

namespace gloomward {

// An absent dead or elite key reads as false.
GLOOMWARD_JSON_RECORD(Monster, id, monster, offset, lifetime, line, column, elite, horn, dead)
GLOOMWARD_JSON_RECORD(NPC, id, name, icon, line, column, lifetime, sequence, offset)
GLOOMWARD_JSON_RECORD(Quadrant, id, respaw, merchants, blacksmiths, dungeons, jewelers)
GLOOMWARD_JSON_RECORD(UseHorn, qid, lat, lon)

}  // namespace gloomward
