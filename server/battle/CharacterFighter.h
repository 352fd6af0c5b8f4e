#pragma once

#include "rules/lua/FighterVO.h"
#include "server/storage/Store.h"

namespace gloomward::server {

struct Catalogue;

// The character's complete attribute set as the client computes it for its own character: race,
// level and worn items, then its mount, the passive skills its hands allow and its relics, each
// seeing only base plus items. A failing effect is skipped, as on the client.
Attr characterAttr(const StoredCharacter& character, const Catalogue& catalogue);

// The character as the player's fighter of a monster fight: its complete attribute set, its
// selected build and its passive skills.
FighterVO characterFighter(const StoredCharacter& character, const Catalogue& catalogue);

}  // namespace gloomward::server
