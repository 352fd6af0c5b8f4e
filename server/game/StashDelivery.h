#pragma once

#include <string>

#include "model/Reward.h"
#include "server/storage/Store.h"

namespace gloomward::server {

// Hands the character the waiting delivery `stashId`: its currencies (valuables, and items that
// are a currency) are added, its other items each take the lowest free backpack slot, and it
// leaves the stash. Answers the delivery with the slots it took. Throws HttpRefusal 404 when no
// such delivery waits and 400 when the backpack lacks free slots; the character is then unchanged.
Stash recoverStash(StoredCharacter& character, const std::string& stashId);

}  // namespace gloomward::server
