/*
 * Checks a character's five skill builds and throws at the first fault. The selected number is
 * judged first, then the builds from b1 to b5, each by its length before its positions are looked
 * at one by one.
 */
#include "server/game/BuildRules.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gloomward::server {
namespace {

constexpr size_t BUILD_POSITIONS = 6;
constexpr const char* EMPTY_POSITION = " ";

// Ownership is tested before the skill list, so an unknown id the character lacks is reported as
// not owned. "There is no skill" is thrown just for an id that is in the record but missing from
// `skills`.
void checkPosition(const std::string& skillId, const PlayerChar& record, const std::vector<Skill>& skills) {
  if (skillId == EMPTY_POSITION) return;
  const bool owned = std::any_of(record.skills.begin(), record.skills.end(),
                                 [&](const SkillAcquired& acquired) { return acquired.id == skillId; });
  if (!owned) throw std::invalid_argument("The skill \"" + skillId + "\" is not one the character owns.");
  const auto skill = std::find_if(skills.begin(), skills.end(), [&](const Skill& s) { return s.id == skillId; });
  if (skill == skills.end()) throw std::invalid_argument("There is no skill \"" + skillId + "\".");
  if (skill->tp == "p")
    throw std::invalid_argument("The skill \"" + skillId + "\" is passive; builds hold active skills.");
}

}  // namespace

void checkBuilds(const Builds& builds, const PlayerChar& record, const std::vector<Skill>& skills) {
  if (builds.selected < 1 || builds.selected > 5) {
    throw std::invalid_argument("The selected build is 1 to 5, not " + std::to_string(builds.selected) + ".");
  }
  // Kept beside the loop for the error text, so that a fault in the length of b3 is reported as
  // Build 3.
  int number = 1;
  for (const auto* build : {&builds.b1, &builds.b2, &builds.b3, &builds.b4, &builds.b5}) {
    if (build->size() != BUILD_POSITIONS) {
      throw std::invalid_argument("Build " + std::to_string(number) + " has " + std::to_string(build->size()) +
                                  " positions; every build has 6, blank ones holding \" \".");
    }
    for (const std::string& skillId : *build) checkPosition(skillId, record, skills);
    ++number;
  }
}

}  // namespace gloomward::server
