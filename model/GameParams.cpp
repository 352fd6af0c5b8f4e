/*
 * Converts the server parameters to and from JSON.
 */
#include "model/GameParams.h"

#include "model/JsonRecord.h"

namespace gloomward {

// Without their keys, IAPEnable reads as false and the price lists as empty.
GLOOMWARD_JSON_RECORD(GameParams, version, IAPEnable, IAPEnableByID, maxLevel, timePerEnergyMinutes,
                      timePerTicketMinutes, blacksmithLevelUpPrices, blacksmithRarityMultiplier,
                      blacksmithTierMultiplier, slotsPrices)

}  // namespace gloomward
