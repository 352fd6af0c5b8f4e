#pragma once

#include <vector>

#include "model/Attr.h"
#include "model/Inventory.h"
#include "model/Relic.h"

namespace gloomward {

bool HasEffect(const Relic& relic);
// Every requirement the relic lists is met by the player's own equipped items: "staff",
// "bow", "ddagger" (two daggers).
bool AbleToUse(const Relic& relic);

class LuaPassiveSkills;

// The effects of relics on attribute sets, run in `passives` when given (one interpreter for a
// whole computation), else in an interpreter of their own.
class RelicService {
 public:
  // The effects of the loaded character's relics, usable by its own equipped items; throws as
  // InventoryService::GetInventory without an inventory.
  static Attr& ApplyPlayerRelicEffects(Attr& attr, LuaPassiveSkills* passives = nullptr);
  // Each relic with an effect that the items of `wearer`, the relics' owner, make usable, in
  // list order; a failing effect is skipped with a log.
  static Attr& ApplyRelicEffects(Attr& attr, const std::vector<Relic>& relics, const Inventory& wearer,
                                 LuaPassiveSkills* passives = nullptr);
};

}  // namespace gloomward
