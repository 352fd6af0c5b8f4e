/*
 * Converts the character-creation body to and from JSON; absent keys read as empty strings.
 */
#include "model/CreateChar.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(CreateCharVO, name, race, img)

}  // namespace gloomward
