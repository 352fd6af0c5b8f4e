/*
 * Converts item offers and their fee tables to and from JSON; the item and both characters travel
 * nested.
 */
#include "model/Negotiation.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(Negotiation, id, item, receiver, price, openPrice, sender, status, creation)
GLOOMWARD_JSON_RECORD(NegotiationDetails, openPrice, minimumPrice)

}  // namespace gloomward
