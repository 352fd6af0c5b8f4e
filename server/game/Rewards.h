#pragma once

#include <cstdint>

#include "model/Reward.h"
#include "server/catalogue/Catalogue.h"
#include "server/storage/Store.h"

namespace gloomward::server {

// Free backpack slots the client makes sure of before each kind of reward, asked again here.
inline constexpr int32_t CHEST_FREE_SLOTS = 2;
inline constexpr int32_t LEVEL_UP_FREE_SLOTS = 4;
inline constexpr int32_t LEVEL_UP_CHEST = 8;

// Sells the character chest `chestId` and opens it: a chest on sale whose level (character
// level) and Rachel's level (`npcLevel`) the character has, its price paid, CHEST_FREE_SLOTS
// free, its contents rolled. Throws HttpRefusal saying what was missing; the character is then
// unchanged.
Reward openChest(StoredCharacter& character, int32_t chestId, const Catalogue& catalogue);

// The reward of the next level reached and not collected yet (`lvReward` below the level):
// chest 8 rolled with LEVEL_UP_FREE_SLOTS free, `lvReward` one more. Throws HttpRefusal as above.
Reward collectLevelUpReward(StoredCharacter& character, const Catalogue& catalogue);

}  // namespace gloomward::server
