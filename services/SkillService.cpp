/*
 * Unlocks skills and edits the builds of the loaded character. UnlockSkill asks the server and
 * changes the character only once the skill is granted, while the build calls write to the
 * character directly and send nothing. Calls that take a position act on the selected build, so
 * UpdateBuildSelected decides which one they change.
 */
#include "services/SkillService.h"

#include <stdexcept>

#include "repository/SkillsRepository.h"
#include "rules/Builds.h"
#include "rules/Skills.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"
#include "ui/DialogUtil.h"
#include "ui/EventManager.h"

namespace gloomward {

const Skill* SkillService::GetSkill(const std::string& id) { return SkillsRepository::GetSkill(id); }

void SkillService::UnlockSkill(const Skill& skill, std::function<void()> done) {
  const PlayerChar& character = CharService::GetPlayerChar();
  // Tested before the points, so an owned skill ends quietly even when points are short; `done` is
  // not called.
  if (HasSkillAcquired(character, skill.id)) return;
  if (!HasSP(character, skill.cost)) {
    DialogUtil::ShowNoSkillPoints();
    return;
  }
  SkillsRepository::UnlockSkill(skill.id, [id = skill.id, done = std::move(done)] {
    // The record may have been reloaded meanwhile: the skill goes to the one loaded now.
    AddOrUpdateSkillAcquired(CharService::GetPlayerChar(), id);
    // Raised after the skill is added, so listeners already find it on the character.
    EventManager::TriggerEvent(EventManager::SKILL_POINTS_UPDATED);
    EventManager::TriggerEvent(EventManager::SKILL_TREE_UPDATED);
    if (done) done();
  });
}

Builds& SkillService::GetBuilds() { return CharService::GetPlayerChar().builds; }

int32_t SkillService::GetSelectedBuildNumber() { return GetBuilds().selected; }

void SkillService::UpdateBuildSelected(int32_t n) {
  // Tested before the assignment, so a bad number leaves the selection as it was.
  if (n < 1 || n > BUILD_COUNT) throw std::out_of_range("A build is numbered 1 to 5, not " + std::to_string(n) + ".");
  GetBuilds().selected = n;
}

void SkillService::UpdateSkillBuild(size_t position, const Skill& skill) {
  SetSkill(GetSelected(GetBuilds()), position, skill.id);
}

// The namespace is spelled out because the member of the same name hides the free function inside
// this class.
void SkillService::RemoveSkill(size_t position) { gloomward::RemoveSkill(GetSelected(GetBuilds()), position); }

std::vector<const Skill*> SkillService::GetSelectedSkills() {
  return GetSkills(GetSelected(GetBuilds()), SkillsRepository::GetSkills());
}

}  // namespace gloomward
