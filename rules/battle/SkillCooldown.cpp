/*
 * Sets the cooldown's total, which GetDelta divides by.
 */
#include "rules/battle/SkillCooldown.h"

namespace gloomward {

SkillCooldown::SkillCooldown(float seconds) : cooldownInSeconds_(seconds > 0 ? seconds : 1) {}

}  // namespace gloomward
