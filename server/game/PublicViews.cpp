#include "server/game/PublicViews.h"

#include <ctime>

#include "server/game/Levels.h"

namespace gloomward::server {

CharValues publicValues(const StoredCharacter& character) {
  const PlayerChar& record = character.record;
  CharValues values;
  values.id = record.id;
  values.nm = record.nm;
  values.img = record.img;
  values.race = record.race;
  values.exp = record.exp;
  values.inventory = character.inventory;
  values.defenseBuild = record.builds.b5;
  values.skills = record.skills;
  values.relics = record.relics;
  values.mount = record.mount;
  return values;
}

Friend friendView(const FriendEntry& entry) {
  const PlayerChar& other = entry.other.record;
  return {other.id,   entry.status, other.nm, "pvp_" + other.img, other.race, other.mount,
          levelFromExperience(other.exp, other.maxLevel)};
}

std::string isoUtcTime(int64_t unixMillis) {
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace gloomward::server
