/*
 * Converts the player's character and other characters' public values to and from JSON.
 */
#include "model/PlayerChar.h"

#include "model/JsonRecord.h"

namespace gloomward {

// ticketInc, energyInc and mapRange stay out of the list, so reading leaves them untouched.
GLOOMWARD_JSON_RECORD(ShopBought, slot)
GLOOMWARD_JSON_RECORD(PlayerChar, id, nm, img, race, exp, gold, k, gems, builds, ene, lastUpdate, arenaTickets,
                      lastArenaTicket, lvReward, skills, shop, trophies, seasonRewarded, npcs, stash, races,
                      updateRaceFree, borders, relics, maxEnergy, maxLevel, mounts, mount, luckcoin, updateRaces)
GLOOMWARD_JSON_RECORD(CharValues, id, nm, img, race, exp, inventory, defenseBuild, skills, relics, mount)

}  // namespace gloomward
