#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Skill.h"

namespace gloomward {

// The five builds of six positions, as the build editor changes them and the server accepts
// them.

inline constexpr size_t BUILD_POSITIONS = 6;
inline constexpr int32_t BUILD_COUNT = 5;
inline constexpr int32_t DEFENCE_BUILD = 5;  // the build arena opponents meet
inline constexpr std::string_view EMPTY_POSITION = " ";

// Build n (1 to 5); throws std::out_of_range for any other n.
std::vector<std::string>& GetBuild(Builds& builds, int32_t n);
const std::vector<std::string>& GetBuild(const Builds& builds, int32_t n);
// The selected build; a selection outside 1 to 5 reads as build 1.
std::vector<std::string>& GetSelected(Builds& builds);
const std::vector<std::string>& GetSelected(const Builds& builds);

// Writes `id` at position 0 to 5 of the build, first filling a short build up to six blank
// positions; throws std::out_of_range for a position outside 0 to 5.
void SetSkill(std::vector<std::string>& build, size_t position, const std::string& id);
// Writes " " at the position.
void RemoveSkill(std::vector<std::string>& build, size_t position);
// The build lists the id at some position.
bool HasSkill(const std::vector<std::string>& build, std::string_view id);

// The catalogue skills of the ids, positions kept: null for " " or an id the catalogue lacks.
std::vector<const Skill*> GetSkills(const std::vector<std::string>& ids, const std::vector<Skill>& catalogue);
// The same with the absent entries dropped.
std::vector<const Skill*> GetSkillsFilterEmpty(const std::vector<std::string>& ids,
                                               const std::vector<Skill>& catalogue);

// Throws std::invalid_argument saying what was expected unless `builds` can be kept for a
// character owning `owned`: build 1 to 5 selected, six positions in each build, every position
// blank (" ") or a skill of the catalogue the character owns that is not passive, no skill twice
// in one build. Build 5 is shown to arena opponents, so it must hold only what the character
// really has.
void CheckBuilds(const Builds& builds, const std::vector<SkillAcquired>& owned, const std::vector<Skill>& catalogue);

}  // namespace gloomward
