#include "services/SkillQueries.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "services/InventoryQueries.h"
#include "services/InventoryService.h"

namespace gloomward {

namespace {

using Query = bool (*)(const Inventory&);

// In the order they are tested.
constexpr std::pair<std::string_view, Query> REQUIREMENTS[] = {
    {"shield", HasShield}, {"bow", HasBow}, {"ddagger", HasDoubleDagger},
    {"1h", HasOneHanddedWeapon}, {"2h", HasTwoHanddedWeapon},
};

}  // namespace

bool IsPassive(const Skill& skill) { return skill.tp == "p"; }

bool IsActive(const Skill& skill) { return skill.tp == "a" || skill.tp == "e"; }

bool NotInfinityUses(const Skill& skill) { return skill.uses > 0; }

bool AbleToUse(const Skill& skill) {
  if (skill.require.empty()) return true;
  const Inventory& inventory = InventoryService::GetInventory();
  for (const auto& [requirement, met] : REQUIREMENTS) {
    if (std::ranges::find(skill.require, requirement) != skill.require.end() && !met(inventory)) return false;
  }
  return true;
}

}  // namespace gloomward
