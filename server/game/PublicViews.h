#pragma once

#include <cstdint>
#include <string>

#include "model/Friend.h"
#include "model/PlayerChar.h"
#include "server/storage/Store.h"

namespace gloomward::server {

// What other players may see of a character.
CharValues publicValues(const StoredCharacter& character);

// A friend-list entry for the other character of a relation.
Friend friendView(const FriendEntry& entry);

// A server time stamp as UTC text, ISO 8601 to the second: "2020-03-14T09:26:53Z".
std::string isoUtcTime(int64_t unixMillis);

}  // namespace gloomward::server
