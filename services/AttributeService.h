#pragma once

#include <cstdint>
#include <string>

#include "model/Attr.h"
#include "model/PlayerChar.h"

namespace gloomward {

// A character's complete attribute set: race and level, worn items, then mount, passive skills
// and relics, each of those three seeing only base plus items and adding its own change.
class AttributeService {
 public:
  // The race's start set, plus (lv - 1) x its growth in hp, atk, def and agi from level 2 on.
  // Throws as RaceType::GetRaceType.
  static Attr GetCharAttr(int32_t lv, const std::string& race);
  // `attr` plus everything `c` wears.
  static Attr ApplyInventory(const CharValues& c, const Attr& attr);

  // The player's complete set from its public values `c` (rules' CharacterAttr, as the server
  // computes it); cached. A failing effect is logged and skipped.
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
