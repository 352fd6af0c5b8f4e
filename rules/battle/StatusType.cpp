/*
 * Builds the fixed set of status kinds and finds one by the id a script gives. Each constant is
 * made by make, All lists their addresses, and FindById walks that list in order. The constants
 * get their strings during static initialization, so lookups belong after it.
 */
#include "rules/battle/StatusType.h"

#include <stdexcept>

#include "rules/battle/TextCase.h"

namespace gloomward {
namespace {

// An empty id gives an empty picture path instead of the bare folder; "poison" gives
// "Skills/Status/poison".
StatusType make(const char* id, const char* name) {
  std::string img = *id ? std::string("Skills/Status/") + id : std::string();
  return {id, name, img};
}

}  // namespace

const StatusType StatusType::POISON = make("poison", "Poison");
const StatusType StatusType::BLEED = make("bleeding", "Bleeding");
const StatusType StatusType::BURNING = make("burn", "Burning");
const StatusType StatusType::FROZEN = make("freeze", "Freeze");
const StatusType StatusType::SILENCE = make("silence", "Silence");
const StatusType StatusType::STUN = make("stun", "Stun");
const StatusType StatusType::TARGET = make("target", "Target");
const StatusType StatusType::RAGE = make("rage", "Rage");
const StatusType StatusType::WAR_CRY = make("war-cry", "War Cry");
const StatusType StatusType::SPEED_UP = make("speed", "Speed");
const StatusType StatusType::SPEED_DOWN = make("slow", "Slow");
const StatusType StatusType::DEF_UP = make("def-up", "Def Up");
const StatusType StatusType::DEF_DOWN = make("def-down", "Def Down");
const StatusType StatusType::ATK_UP = make("", "");
const StatusType StatusType::ATK_DOWN = make("", "");
const StatusType StatusType::HP_UP = make("", "");
const StatusType StatusType::HP_DOWN = make("", "");
const StatusType StatusType::DODGE_UP = make("dodge-up", "Dodge Up");
const StatusType StatusType::MAGIC_RES_UP = make("magic-res-up", "MagicRes Up");
const StatusType StatusType::BOW_ENCHANT = make("bow-up", "Enchanted Bow");

// Pointers, so each kind exists once and can be compared by address. A new constant must also be
// added to this list, or FindById cannot find it.
const std::vector<const StatusType*>& StatusType::All() {
  static const std::vector<const StatusType*> all = {
      &POISON,     &BLEED,  &BURNING,  &FROZEN, &SILENCE,  &STUN,  &TARGET,  &RAGE,     &WAR_CRY,      &SPEED_UP,
      &SPEED_DOWN, &DEF_UP, &DEF_DOWN, &ATK_UP, &ATK_DOWN, &HP_UP, &HP_DOWN, &DODGE_UP, &MAGIC_RES_UP, &BOW_ENCHANT,
  };
  return all;
}

// Compares with the id, not with the constant's name: "FREEZE" finds FROZEN, while "frozen"
// throws.
const StatusType& StatusType::FindById(std::string_view id) {
  for (const StatusType* type : All()) {
    if (EqualsIgnoringCase(type->id, id)) return *type;
  }
  throw std::runtime_error("StatusType not found. id=" + std::string(id));
}

}  // namespace gloomward
