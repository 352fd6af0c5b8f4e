/*
 * Works out a character's attributes: race and worn equipment make the base, then mount, passive
 * skills and relics change it through Lua scripts. CharacterAttr wraps each of these three sources
 * as a modifier, and CompleteAttr gives each the same base and adds up the differences. Sources
 * therefore do not build on each other, while the effects within one source work on one shared
 * Attr.
 */
#include "rules/Attributes.h"

#include "rules/Equipment.h"
#include "rules/Levels.h"
#include "rules/Races.h"
#include "rules/Requirements.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaPassiveSkills.h"

namespace gloomward {

Attr GetBaseAttr(const CharValues& c, int32_t maxLevel, const ItemCatalogue& catalogue) {
  const Attr race = RaceAttr(GetRaceRecord(c.race), LevelFromExp(c.exp, maxLevel));
  return race.Sum(GetSumAttrEquiped(c.inventory, catalogue));
}

Attr CompleteAttr(const Attr& base, const std::vector<AttrModifier>& modifiers) {
  Attr result = base;
  // Modifiers get `base`, not `result`. With a value of 100, one source adding 10% and another 20%
  // give 100 + 10 + 20 = 130, not 132.
  for (const AttrModifier& modify : modifiers) result = result.Sum(modify(base).Sub(base));
  return result;
}

namespace {

template <typename Effect>
void run(const EffectFailed& failed, const std::string& kind, const std::string& id, Effect&& effect) {
  // A failing script is reported and the caller's loop goes on; exceptions other than LuaError
  // pass through.
  try {
    effect();
  } catch (const LuaError&) {
    if (failed) failed(kind, id);
  }
}

}  // namespace

void ApplyMountEffect(const MountDetails& mount, Attr& attr, LuaPassiveSkills& interpreter,
                      const EffectFailed& failed) {
  interpreter.SetAttr(attr);
  run(failed, "mount", mount.id, [&] { interpreter.ExecuteRelic(mount.effect, "mount " + mount.id); });
}

void ApplyPassiveEffects(const std::vector<Skill>& skills, Attr& attr, const Inventory& wearer,
                         const ItemCatalogue& catalogue, LuaPassiveSkills& interpreter, const EffectFailed& failed) {
  // Binds the interpreter to this source's Attr before any script runs; it may still be bound to
  // the one of the source before.
  interpreter.SetAttr(attr);
  for (const Skill& skill : skills) {
    if (!AbleToUse(skill, wearer, catalogue)) continue;
    run(failed, "passive skill", skill.id, [&] { interpreter.ExecuteSkill(skill); });
  }
}

void ApplyRelicEffects(const std::vector<Relic>& relics, Attr& attr, const Inventory& wearer,
                       const ItemCatalogue& catalogue, LuaPassiveSkills& interpreter, const EffectFailed& failed) {
  interpreter.SetAttr(attr);
  for (const Relic& relic : relics) {
    // A relic without a script is skipped quietly and not reported as failed.
    if (relic.effect.empty() || !AbleToUse(relic, wearer, catalogue)) continue;
    const std::string id = std::to_string(relic.id);
    run(failed, "relic", id, [&] { interpreter.ExecuteRelic(relic.effect, "relic " + id); });
  }
}

Attr CharacterAttr(const CharValues& c, int32_t maxLevel, const ItemCatalogue& catalogue, const AttrSources& sources,
                   const EffectFailed& failed) {
  // Gives the interpreter something to hold until the first SetAttr; its values reach no result.
  Attr scratch;
  LuaPassiveSkills interpreter(scratch);
  const auto modifier = [&](auto&& apply) {
    return [&, apply](const Attr& base) {
      // Works on a copy, since CompleteAttr still needs the unchanged base to subtract. Without a
      // mount the copy comes back as it was and adds nothing.
      Attr attr = base;
      apply(attr);
      return attr;
    };
  };
  return CompleteAttr(GetBaseAttr(c, maxLevel, catalogue),
                      {
                          modifier([&](Attr& attr) {
                            if (sources.mount) ApplyMountEffect(*sources.mount, attr, interpreter, failed);
                          }),
                          modifier([&](Attr& attr) {
                            ApplyPassiveEffects(sources.passives, attr, c.inventory, catalogue, interpreter, failed);
                          }),
                          modifier([&](Attr& attr) {
                            ApplyRelicEffects(sources.relics, attr, c.inventory, catalogue, interpreter, failed);
                          }),
                      });
}

}  // namespace gloomward
