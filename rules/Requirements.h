#pragma once

#include <array>
#include <string_view>

#include "model/Inventory.h"
#include "model/Relic.h"
#include "model/Skill.h"
#include "rules/ItemCatalogue.h"

namespace gloomward {

// What a skill or relic asks of its owner's hands, tested on the owner's own inventory: the
// player's for the player, another character's for that character.

// Skills: a shield, a bow, two daggers, a one-handed weapon, a two-handed weapon.
inline constexpr std::array<std::string_view, 5> SKILL_REQUIREMENTS{"shield", "bow", "ddagger", "1h", "2h"};
// Relics: a staff, a bow, two daggers.
inline constexpr std::array<std::string_view, 3> RELIC_REQUIREMENTS{"staff", "bow", "ddagger"};

// Every skill requirement the skill lists is met by `wearer`; a skill without any always is.
bool AbleToUse(const Skill& skill, const Inventory& wearer, const ItemCatalogue& catalogue);
// Every relic requirement the relic lists is met by `wearer`.
bool AbleToUse(const Relic& relic, const Inventory& wearer, const ItemCatalogue& catalogue);

}  // namespace gloomward
