#include "services/MountService.h"

#include <algorithm>

#include "battle/LuaError.h"
#include "battle/LuaPassiveSkills.h"
#include "engine/core/Log.h"

namespace gloomward {

Attr& ApplyMount(const MountDetails& mount, Attr& attr) {
  LuaPassiveSkills passives(attr);
  try {
    passives.ExecuteRelic(mount.effect, "mount " + mount.id);
  } catch (const LuaError&) {
    engine::Log::error("Error to execute mount. id=" + mount.id);
  }
  return attr;
}

bool IsAvaliable(const MountDetails& mount, const RaceType& race) {
  return std::ranges::find(mount.races, race.officialName) != mount.races.end();
}

}  // namespace gloomward
