/*
 * Loads the skill catalogue once per run and answers queries from it. The queries go through
 * GetSkills, so before loading they show the connection dialog and throw. GetSkill points into the
 * held list, while GetSkillsByTree returns copies.
 */
#include "repository/SkillsRepository.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "net/Repository.h"
#include "ui/DialogUtil.h"

namespace gloomward {

void SkillsRepository::LoadSkills(std::function<void()> done) {
  // An empty list counts as loaded too and is not asked for again.
  if (skills) {
    if (done) done();
    return;
  }
  Repository<Skill>().GetList("/skill", [done = std::move(done)](std::vector<Skill> list) {
    StoreSkills(std::move(list));
    engine::Log::info("Skills loaded.");
    if (done) done();
  });
}

const std::vector<Skill>& SkillsRepository::GetSkills() {
  if (!skills) {
    DialogUtil::ShowConnectionDialog();
    throw std::runtime_error("Skills not loaded.");
  }
  return *skills;
}

void SkillsRepository::StoreSkills(std::vector<Skill> list) { skills = std::move(list); }

const Skill* SkillsRepository::GetSkill(const std::string& id) {
  const auto& list = GetSkills();
  const auto found = std::ranges::find(list, id, &Skill::id);
  return found == list.end() ? nullptr : &*found;
}

std::vector<Skill> SkillsRepository::GetSkillsByTree(const std::string& tree) {
  std::vector<Skill> listed;
  // Disabled skills are left out here, though GetSkill still finds them by id.
  for (const Skill& skill : GetSkills())
    if (skill.enable && skill.tree == tree) listed.push_back(skill);
  return listed;
}

// The catalogue held here stays as it is; the unlocking is recorded by the server.
void SkillsRepository::UnlockSkill(const std::string& id, std::function<void()> success) {
  Repository<None>().Post(formatPath("/skill/unlock/{0}", id), Repository<None>::OnDone(std::move(success)));
}

}  // namespace gloomward
