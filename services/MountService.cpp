#include "services/MountService.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaPassiveSkills.h"

namespace gloomward {

Attr& ApplyMount(const MountDetails& mount, Attr& attr, LuaPassiveSkills* passives) {
  std::optional<LuaPassiveSkills> own;
  LuaPassiveSkills& interpreter = LuaPassiveSkills::For(attr, passives, own);
  try {
    interpreter.ExecuteRelic(mount.effect, "mount " + mount.id);
  } catch (const LuaError&) {
    engine::Log::error("Error to execute mount. id=" + mount.id);
  }
  return attr;
}

bool IsAvaliable(const MountDetails& mount, const RaceType& race) {
  return std::ranges::find(mount.races, race.officialName) != mount.races.end();
}

}  // namespace gloomward
