/*
 * Lists the relic members that its JSON conversions cover.
 */
#include "model/Relic.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(Relic, id, name, description, img, rarity, effect, sell, price, require)

}  // namespace gloomward
