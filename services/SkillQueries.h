#pragma once

#include "model/Skill.h"

namespace gloomward {

bool IsPassive(const Skill& skill);
bool IsActive(const Skill& skill);
// The skill may be used a limited number of times per fight.
bool NotInfinityUses(const Skill& skill);
// Every weapon requirement of the skill is met by the player's own equipped items; a skill
// without requirements always is. With requirements and no inventory loaded it shows the
// connection dialog and throws, as InventoryService::GetInventory. Another character's skills
// are tested on its own inventory (rules/Requirements.h).
bool AbleToUse(const Skill& skill);

}  // namespace gloomward
