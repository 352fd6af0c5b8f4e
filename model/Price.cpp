/*
 * Converts prices to and from JSON; the currency id is checked in GetCurrency(), not on reading.
 */
#include "model/Price.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(Price, price, currency)

}  // namespace gloomward
