/*
 * Answers questions about one skill from its own fields and from the loaded character, inventory,
 * item catalogue and skill trees. Several functions here only fetch that loaded data and pass it
 * to a rules overload of the same name.
 */
#include "services/SkillQueries.h"

#include <stdexcept>

#include "repository/ItemRepository.h"
#include "repository/SkillTreeRepository.h"
#include "rules/Requirements.h"
#include "services/CharService.h"
#include "services/InventoryService.h"

namespace gloomward {

bool NotInfinityUses(const Skill& skill) { return skill.uses > 0; }

// The tree code picks the folder: a skill "s1" of tree "mag" gives "Skills/Mage/s1". A new tree
// needs its own line here, or its skills throw.
std::string GetSprite(const Skill& skill) {
  if (skill.tree == "adv") return "Skills/Adventure/" + skill.id;
  if (skill.tree == "war") return "Skills/Warrior/" + skill.id;
  if (skill.tree == "mag") return "Skills/Mage/" + skill.id;
  if (skill.tree == "ass") return "Skills/Assassin/" + skill.id;
  if (skill.tree == "oth") return "Skills/" + skill.id;
  throw std::runtime_error("Skill tree not found. tree=" + skill.tree);
}

const SkillTree& GetTree(const Skill& skill) { return SkillTreeRepository::GetTreeByClass(skill.tree); }

bool AbleToUse(const Skill& skill) {
  // Must stay ahead of GetInventory, which throws when no inventory is loaded.
  if (skill.require.empty()) return true;
  return AbleToUse(skill, InventoryService::GetInventory(), ItemRepository::GetCatalogue());
}

bool IsSkillUnlocked(const Skill& skill) { return IsSkillUnlocked(skill.id, CharService::GetPlayerChar().skills); }

bool IsSkillAbleToUnlock(const Skill& skill) {
  return IsSkillAbleToUnlock(skill, SkillTreeRepository::GetTrees(), CharService::GetPlayerChar().skills);
}

}  // namespace gloomward
