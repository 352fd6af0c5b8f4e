#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/Attr.h"
#include "model/Inventory.h"
#include "model/Mount.h"
#include "model/PlayerChar.h"
#include "model/Relic.h"
#include "model/Skill.h"
#include "rules/ItemCatalogue.h"

namespace gloomward {

class LuaPassiveSkills;

// A character's complete attribute set: race and level, worn items, then the modifiers (mount,
// passive skills, relics), each seeing only base plus items and adding its own change.

// What one modifier makes of a copy of base plus items.
using AttrModifier = std::function<Attr(const Attr&)>;

// The race and level base of `c` plus everything it wears; the level is read from its
// experience under the cap `maxLevel`. Throws as GetRaceRecord for an unknown race.
Attr GetBaseAttr(const CharValues& c, int32_t maxLevel, const ItemCatalogue& catalogue);
// `base` plus, for each modifier in order, what it changed on its own copy of `base`.
Attr CompleteAttr(const Attr& base, const std::vector<AttrModifier>& modifiers);

// An effect that failed in the interpreter: what it belonged to ("mount", "passive skill",
// "relic") and its id. It changes nothing further; the set goes on without it.
using EffectFailed = std::function<void(const std::string& kind, const std::string& id)>;

// The effects on `attr`, run in `interpreter`, which each points at `attr` first. Passive skills
// and relics that the equipment of `wearer` does not allow are skipped, as are relics without
// an effect.
void ApplyMountEffect(const MountDetails& mount, Attr& attr, LuaPassiveSkills& interpreter, const EffectFailed& failed);
void ApplyPassiveEffects(const std::vector<Skill>& skills, Attr& attr, const Inventory& wearer,
                         const ItemCatalogue& catalogue, LuaPassiveSkills& interpreter, const EffectFailed& failed);
void ApplyRelicEffects(const std::vector<Relic>& relics, Attr& attr, const Inventory& wearer,
                       const ItemCatalogue& catalogue, LuaPassiveSkills& interpreter, const EffectFailed& failed);

// What adds to a character's base plus items.
struct AttrSources {
  const MountDetails* mount = nullptr;  // none on foot
  std::vector<Skill> passives;
  std::vector<Relic> relics;
};

// The complete set of `c`, client and server alike: base plus items, then the mount, the
// passive skills and the relics, sharing one interpreter; worn items are those of `c`.
Attr CharacterAttr(const CharValues& c, int32_t maxLevel, const ItemCatalogue& catalogue, const AttrSources& sources,
                   const EffectFailed& failed);

}  // namespace gloomward
