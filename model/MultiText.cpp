/*
 * Converts two-language texts to and from JSON; an absent language reads as empty.
 */
#include "model/MultiText.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(MultiText, en, pt)

}  // namespace gloomward
