/*
 * Turns stored data into forms meant for display: a character's public values, a friend-list entry
 * and a UTC time text.
 */
#include "server/game/PublicViews.h"

#include <ctime>

#include "rules/Levels.h"
#include "rules/PublicView.h"

namespace gloomward::server {

CharValues publicValues(const StoredCharacter& character) {
  return GetPublicValues(character.record, character.inventory);
}

Friend friendView(const FriendEntry& entry) {
  const PlayerChar& other = entry.other.record;
  // The order must match Friend's fields; the level is worked out from experience, up to the
  // character's own maximum.
  return {other.id,
          entry.status,
          other.nm,
          "pvp_" + other.img,
          other.race,
          other.mount,
          LevelFromExp(other.exp, other.maxLevel)};
}

std::string isoUtcTime(int64_t unixMillis) {
  // Milliseconds are dropped, not rounded: 1999 becomes second 1.
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace gloomward::server
