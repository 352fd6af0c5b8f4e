#include "repository/SkillsRepository.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "net/Repository.h"
#include "ui/DialogUtil.h"

namespace gloomward {

void SkillsRepository::LoadSkills(std::function<void()> done) {
  if (skills) {
    if (done) done();
    return;
  }
  Repository<Skill>().GetList("/skill", [done = std::move(done)](std::vector<Skill> list) {
    skills = std::move(list);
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

}  // namespace gloomward
