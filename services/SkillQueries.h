#pragma once

#include <string>

#include "model/Skill.h"
#include "rules/Skills.h"

namespace gloomward {

// Questions about one skill for the player: IsPassive and IsActive come from rules/Skills.h.

// The skill may be used a limited number of times per fight.
bool NotInfinityUses(const Skill& skill);
// The picture: the skill's id in the folder of its tree ("Skills/Adventure", "Skills/Warrior",
// "Skills/Mage", "Skills/Assassin", "Skills" for "oth"). Throws std::runtime_error
// "Skill tree not found. tree=" + tree for any other tree.
std::string GetSprite(const Skill& skill);
// The tree of the skill's tree code. Throws as SkillTreeRepository::GetTreeByClass.
const SkillTree& GetTree(const Skill& skill);
// Every weapon requirement of the skill is met by the player's own equipped items; a skill
// without requirements always is. With requirements and no inventory loaded it shows the
// connection dialog and throws, as InventoryService::GetInventory. Another character's skills
// are tested on its own inventory (rules/Requirements.h).
bool AbleToUse(const Skill& skill);
// The loaded character owns the skill; throws as CharService::GetPlayerChar.
bool IsSkillUnlocked(const Skill& skill);
// The tree rule (rules/Skills.h) for the loaded character and the loaded trees.
bool IsSkillAbleToUnlock(const Skill& skill);

}  // namespace gloomward
