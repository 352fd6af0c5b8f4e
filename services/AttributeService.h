#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Attr.h"
#include "model/Inventory.h"
#include "model/Mount.h"
#include "model/PlayerChar.h"
#include "model/Skill.h"

namespace gloomward {

class LuaPassiveSkills;

// A character's complete attribute set: race and level, worn items, then mount, passive skills
// and relics, each of those three seeing only base plus items and adding its own change.
class AttributeService {
 public:
  // The race's start set, plus (lv - 1) x its growth in hp, atk, def and agi from level 2 on.
  // Throws as RaceType::GetRaceType.
  static Attr GetCharAttr(int32_t lv, const std::string& race);
  // `attr` plus everything `c` wears.
  static Attr ApplyInventory(const CharValues& c, const Attr& attr);
  // The mount's effect on `attr`; on foot (null) `attr` as it is. In `passives` when given,
  // else in an interpreter of its own.
  static Attr ApplyMount(const MountDetails* mount, Attr attr, LuaPassiveSkills* passives = nullptr);
  // The effects of the skills that the equipment of `wearer`, the skills' owner, allows, in
  // list order; a failing effect is logged and skipped. In `passives` when given, else in an
  // interpreter of their own.
  static Attr ApplyPassive(const std::vector<Skill>& skills, Attr attr, const Inventory& wearer,
                           LuaPassiveSkills* passives = nullptr);

  // The player's complete set from its public values `c`; cached. The mount, the passive skills
  // and the relics share one interpreter.
  static Attr GetCharAttr(const CharValues& c);
  // Throws as InventoryService::GetInventory without an inventory.
  static Attr GetPlayerCharAttr();
  // A friend's or arena opponent's complete set; not cached.
  static Attr GetOtherCharAttr(const CharValues& c);

  // Keeps the set under "player-char-attr" and moves the player's map reach with it.
  static void CacheAttr(const Attr& attr);
  // The last computed player set; null before the first computation.
  static const Attr* GetAttrCached();
};

}  // namespace gloomward
