/*
 * Converts inventories to and from JSON, Inventory through Slot to ItemInventory; an absent count
 * reads as 1.
 */
#include "model/Inventory.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(ItemInventory, id, price, p, s, lv, count, needIdentify)
GLOOMWARD_JSON_RECORD(Slot, i, item)
GLOOMWARD_JSON_RECORD(Inventory, body, slots)

}  // namespace gloomward
