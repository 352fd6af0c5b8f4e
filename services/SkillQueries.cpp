#include "services/SkillQueries.h"

#include "repository/ItemRepository.h"
#include "rules/Requirements.h"
#include "services/InventoryService.h"

namespace gloomward {

bool IsPassive(const Skill& skill) { return skill.tp == "p"; }

bool IsActive(const Skill& skill) { return skill.tp == "a" || skill.tp == "e"; }

bool NotInfinityUses(const Skill& skill) { return skill.uses > 0; }

bool AbleToUse(const Skill& skill) {
  if (skill.require.empty()) return true;
  return AbleToUse(skill, InventoryService::GetInventory(), ItemRepository::GetCatalogue());
}

}  // namespace gloomward
