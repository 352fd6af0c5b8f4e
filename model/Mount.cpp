/*
 * Converts mount catalogue entries to and from JSON; effect travels as plain text.
 */
#include "model/Mount.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(MountDetails, id, races, name, description, effect)

}  // namespace gloomward
