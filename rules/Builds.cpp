/*
 * Reads, edits and validates the numbered skill builds of a character. Access by number and access
 * by selection both end in one switch, and an edit goes through SetSkill, which keeps a build at
 * full length. The editing functions accept whatever id they are given; ownership, catalogue,
 * passive and duplicate rules are applied only by CheckBuilds, which looks at the whole set and
 * stops at the first violation.
 */
#include "rules/Builds.h"

#include <algorithm>
#include <stdexcept>

#include "rules/Skills.h"

namespace gloomward {
namespace {

// A template so that the const and the mutable GetBuild share one switch: the returned reference
// is const exactly when `builds` is.
template <typename B>
auto& buildOf(B& builds, int32_t n) {
  switch (n) {
    case 1:
      return builds.b1;
    case 2:
      return builds.b2;
    case 3:
      return builds.b3;
    case 4:
      return builds.b4;
    case 5:
      return builds.b5;
    default:
      throw std::out_of_range("A build is numbered 1 to 5, not " + std::to_string(n) + ".");
  }
}

// Brings the stored selection into range before buildOf sees it, so GetSelected does not throw: 0
// or 6 reads as 1, while 5 stays 5.
int32_t selectedNumber(const Builds& builds) {
  return builds.selected >= 1 && builds.selected <= BUILD_COUNT ? builds.selected : 1;
}

void checkPosition(const std::string& id, const std::vector<SkillAcquired>& owned,
                   const std::vector<Skill>& catalogue) {
  // Blank comes first because " " is no skill id and would fail the ownership test below.
  if (id == EMPTY_POSITION) return;
  if (!IsSkillUnlocked(id, owned))
    throw std::invalid_argument("The skill \"" + id + "\" is not one the character owns.");
  const Skill* skill = CatalogueSkill(catalogue, id);
  if (!skill) throw std::invalid_argument("There is no skill \"" + id + "\".");
  if (IsPassive(*skill)) throw std::invalid_argument("The skill \"" + id + "\" is passive; builds hold active skills.");
}

}  // namespace

std::vector<std::string>& GetBuild(Builds& builds, int32_t n) { return buildOf(builds, n); }

const std::vector<std::string>& GetBuild(const Builds& builds, int32_t n) { return buildOf(builds, n); }

std::vector<std::string>& GetSelected(Builds& builds) { return buildOf(builds, selectedNumber(builds)); }

const std::vector<std::string>& GetSelected(const Builds& builds) { return buildOf(builds, selectedNumber(builds)); }

void SetSkill(std::vector<std::string>& build, size_t position, const std::string& id) {
  if (position >= BUILD_POSITIONS) {
    throw std::out_of_range("A build position is 0 to 5, not " + std::to_string(position) + ".");
  }
  // Only ever lengthens: writing position 4 of a build with two skills first makes positions 2 to
  // 5 blank, then fills 4. Without it the write below could land past the end.
  if (build.size() < BUILD_POSITIONS) build.resize(BUILD_POSITIONS, std::string(EMPTY_POSITION));
  build[position] = id;
}

void RemoveSkill(std::vector<std::string>& build, size_t position) {
  SetSkill(build, position, std::string(EMPTY_POSITION));
}

bool HasSkill(const std::vector<std::string>& build, std::string_view id) {
  return std::ranges::find(build, id) != build.end();
}

std::vector<const Skill*> GetSkills(const std::vector<std::string>& ids, const std::vector<Skill>& catalogue) {
  std::vector<const Skill*> skills;
  // Pushing null instead of skipping keeps result index i in step with ids[i].
  for (const auto& id : ids) skills.push_back(id == EMPTY_POSITION ? nullptr : CatalogueSkill(catalogue, id));
  return skills;
}

std::vector<const Skill*> GetSkillsFilterEmpty(const std::vector<std::string>& ids,
                                               const std::vector<Skill>& catalogue) {
  auto skills = GetSkills(ids, catalogue);
  std::erase(skills, nullptr);
  return skills;
}

void CheckBuilds(const Builds& builds, const std::vector<SkillAcquired>& owned, const std::vector<Skill>& catalogue) {
  if (builds.selected < 1 || builds.selected > BUILD_COUNT) {
    throw std::invalid_argument("The selected build is 1 to 5, not " + std::to_string(builds.selected) + ".");
  }
  for (int32_t n = 1; n <= BUILD_COUNT; ++n) {
    const auto& build = GetBuild(builds, n);
    // A short build is refused here, not padded as SetSkill does, so it has to be filled up before
    // it is checked.
    if (build.size() != BUILD_POSITIONS) {
      throw std::invalid_argument("Build " + std::to_string(n) + " has " + std::to_string(build.size()) +
                                  " positions; every build has 6, blank ones holding \" \".");
    }
    for (size_t i = 0; i < build.size(); ++i) {
      checkPosition(build[i], owned, catalogue);
      // Searches only the positions before i; find answers begin + i when the id is not among
      // them. For a, b, a the third position finds the first and throws. Blanks are exempt because
      // they may repeat.
      if (build[i] != EMPTY_POSITION && std::find(build.begin(), build.begin() + i, build[i]) != build.begin() + i) {
        throw std::invalid_argument("Build " + std::to_string(n) + " holds the skill \"" + build[i] +
                                    "\" twice; a skill takes one position of a build.");
      }
    }
  }
}

}  // namespace gloomward
