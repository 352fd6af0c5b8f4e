/*
 * Converts friend-list entries to and from JSON; an absent status reads as 0.
 */
#include "model/Friend.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(Friend, id, status, name, icon, race, mount, lv)

}  // namespace gloomward
