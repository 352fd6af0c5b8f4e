/*
 * Defines the fixed set of action types with their display colours and finds one by the name a
 * script writes. All gives the addresses of the constants and FindById searches them in that
 * order, so a caller gets a reference to a shared constant, not a copy. BattleAction keeps such an
 * address.
 */
#include "rules/battle/ActionType.h"

#include <stdexcept>

#include "rules/battle/TextCase.h"

namespace gloomward {

const ActionType ActionType::REGULAR{"Regular", {255, 255, 255}};
const ActionType ActionType::CRITICAL{"Critical", {255, 153, 51}};
const ActionType ActionType::DODGE{"Dodge", {51, 153, 255}};
const ActionType ActionType::IMUNE{"Imune", {255, 255, 255}};
const ActionType ActionType::MAGIC{"Magic", {255, 0, 0}};
// Scripts report this type as "Shield"; the lookup goes by that text, not by the constant's name.
const ActionType ActionType::MANA_SHIELD{"Shield", {0, 92, 255}};
const ActionType ActionType::HEAL{"Heal", {0, 255, 0}};
const ActionType ActionType::POISON{"Poison", {0, 153, 51}};
const ActionType ActionType::BURN{"Burn", {204, 51, 0}};
const ActionType ActionType::ICE{"Ice", {0, 200, 255}};
// Has the colour of BURN but stays a different type, because equality compares names only.
const ActionType ActionType::FIRE{"Fire", {204, 51, 0}};
const ActionType ActionType::LIGHTNING{"Lightning", {255, 255, 0}};
const ActionType ActionType::BLEEDING{"Bleeding", {255, 0, 0}};
const ActionType ActionType::DEAD{"Dead", {255, 255, 255}};
const ActionType ActionType::ADD_STATUS{"add-status", {255, 255, 255}};
const ActionType ActionType::REMOVE_STATUS{"remove-status", {255, 255, 255}};

const std::vector<const ActionType*>& ActionType::All() {
  static const std::vector<const ActionType*> all = {
      &REGULAR, &CRITICAL, &DODGE, &IMUNE,     &MAGIC,    &MANA_SHIELD, &HEAL,       &POISON,
      &BURN,    &ICE,      &FIRE,  &LIGHTNING, &BLEEDING, &DEAD,        &ADD_STATUS, &REMOVE_STATUS,
  };
  return all;
}

const ActionType& ActionType::FindById(std::string_view name) {
  for (const ActionType* type : All()) {
    // Case is ignored, so "dead" and "DEAD" both find DEAD.
    if (EqualsIgnoringCase(type->name, name)) return *type;
  }
  throw std::runtime_error("ActionType not found. name=" + std::string(name));
}

std::string ActionType::ToString() const { return "[name=" + name + "]"; }

}  // namespace gloomward
