/*
 * Converts item catalogue entries to and from JSON; without an effect key both its amounts stay 0.
 */
#include "model/ItemDetails.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(UseEffect, recoverEnergy, attract)
GLOOMWARD_JSON_RECORD(ItemDetails, id, r, tier, type, name, img, effect, groupable, description)

}  // namespace gloomward
