/*
 * Turns a stored character into the attributes and the fighter a battle needs. The base attributes
 * come from its public values, then three modifiers (mount, passive skills, relics) run Lua
 * effects, each on its own copy of the base, and CompleteAttr puts the results together. The
 * modifiers share one interpreter, which has to be pointed at the current copy before an effect
 * runs. The fighter adds the selected build and the passive skills to these attributes.
 */
#include "server/battle/CharacterFighter.h"

#include <algorithm>

#include "rules/Attributes.h"
#include "rules/Builds.h"
#include "rules/Requirements.h"
#include "rules/Skills.h"
#include "rules/battle/Fighters.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaPassiveSkills.h"
#include "server/catalogue/Catalogue.h"
#include "server/game/PublicViews.h"

namespace gloomward::server {
namespace {

// The pointer leads into the catalogue's own vector, so it holds as long as that vector is
// unchanged; an unknown id gives nullptr.
const Skill* findSkill(const Catalogue& catalogue, const std::string& id) {
  const auto found = std::ranges::find(catalogue.skills, id, &Skill::id);
  return found == catalogue.skills.end() ? nullptr : &*found;
}

// Owned skills that the catalogue doesn't know, or that aren't passive, are left out. What the
// character holds in its hands is not tested here: characterAttr does that itself before running a
// skill, while characterFighter passes the whole list on.
std::vector<Skill> passiveSkills(const PlayerChar& record, const Catalogue& catalogue) {
  std::vector<Skill> passives;
  for (const SkillAcquired& owned : record.skills) {
    const Skill* skill = findSkill(catalogue, owned.id);
    if (skill && IsPassive(*skill)) passives.push_back(*skill);
  }
  return passives;
}

// One effect on the modifier's own copy; a failing one changes nothing further, as on the client.
template <typename Effect>
void runEffect(Effect&& effect) {
  // Catching LuaError per effect lets the next skill or relic still run. What the effect wrote
  // before it failed stays in the copy, and other exceptions pass through.
  try {
    effect();
  } catch (const LuaError&) {
  }
}

}  // namespace

Attr characterAttr(const StoredCharacter& character, const Catalogue& catalogue) {
  const PlayerChar& record = character.record;
  const Inventory& wearer = character.inventory;
  const CharValues values = publicValues(character);
  // Gives the interpreter an Attr to start with; the modifiers replace it through SetAttr before
  // they run anything, so no result is read from it.
  Attr scratch;
  LuaPassiveSkills interpreter(scratch);
  const std::vector<AttrModifier> modifiers = {
      [&](const Attr& base) {
        Attr attr = base;
        const auto mount = std::ranges::find(catalogue.mounts, record.mount, &MountDetails::id);
        // A mount id the catalogue doesn't have, as for a character without a mount, leaves the
        // base unchanged.
        if (mount != catalogue.mounts.end()) {
          interpreter.SetAttr(attr);
          runEffect([&] { interpreter.ExecuteRelic(mount->effect, "mount " + mount->id); });
        }
        return attr;
      },
      [&](const Attr& base) {
        Attr attr = base;
        interpreter.SetAttr(attr);
        for (const Skill& skill : passiveSkills(record, catalogue)) {
          if (AbleToUse(skill, wearer, catalogue)) runEffect([&] { interpreter.ExecuteSkill(skill); });
        }
        return attr;
      },
      [&](const Attr& base) {
        Attr attr = base;
        interpreter.SetAttr(attr);
        for (const int32_t id : record.relics) {
          const auto relic = std::ranges::find(catalogue.relics, id, &Relic::id);
          if (relic == catalogue.relics.end() || relic->effect.empty() || !AbleToUse(*relic, wearer, catalogue))
            continue;
          runEffect([&] { interpreter.ExecuteRelic(relic->effect, "relic " + std::to_string(relic->id)); });
        }
        return attr;
      },
  };
  // The modifiers capture this function's locals by reference, so they must be run before it
  // returns and not be kept.
  return CompleteAttr(GetBaseAttr(values, record.GetMaxLevel(), catalogue), modifiers);
}

FighterVO characterFighter(const StoredCharacter& character, const Catalogue& catalogue) {
  PlayerFighterInput input;
  input.attr = characterAttr(character, catalogue);
  input.build = GetSelected(character.record.builds);
  input.passive = passiveSkills(character.record, catalogue);
  return CreatePlayerVO(input, [&](const std::string& id) { return findSkill(catalogue, id); });
}

}  // namespace gloomward::server
