#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Skill.h"

namespace gloomward {

// Skill points, the skill trees and what an unlock must meet, shared by the client (to offer an
// unlock) and the server (to grant it).

// Points a character starts with on top of its level.
inline constexpr int32_t SKILL_POINTS_OVER_LEVEL = 3;

// A passive skill changes the character; an active one ("a") or an enchantment ("e") fires in
// battle.
bool IsPassive(const Skill& skill);
bool IsActive(const Skill& skill);

// The first catalogue skill with exactly this id; null when there is none.
const Skill* CatalogueSkill(const std::vector<Skill>& catalogue, std::string_view id);

bool IsSkillUnlocked(std::string_view id, const std::vector<SkillAcquired>& owned);

// Level + 3 − the catalogue cost of every owned skill, each id counted once whatever its lv; an
// owned id the catalogue lacks costs nothing. May be negative after a catalogue change.
int32_t AvailableSkillPoints(int32_t level, const std::vector<SkillAcquired>& owned,
                             const std::vector<Skill>& catalogue);

// The tree of a code ("adv", "war", "mag", "ass"); null for any other, "oth" included.
const SkillTree* TreeOfCode(const Trees& trees, std::string_view code);

// The tree rule: in the first column of the skill's tree that lists it, its row (1 to 5) is at
// most one below the deepest row that is not empty and all owned. A skill in no tree (the
// monsters' "oth", or one its tree does not list) is never open.
bool IsSkillAbleToUnlock(const Skill& skill, const Trees& trees, const std::vector<SkillAcquired>& owned);

// Throws std::invalid_argument saying what is missing unless the character can unlock `skill`
// now: not owned yet, enabled in one of the four trees, its row open by the tree rule, and points
// enough for its cost.
void CheckUnlock(const Skill& skill, int32_t level, const std::vector<SkillAcquired>& owned,
                 const std::vector<Skill>& catalogue, const Trees& trees);

}  // namespace gloomward
