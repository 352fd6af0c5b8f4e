/*
 * Loads both catalogues from JSON, then indexes the skills by id for FindSkill. An unreadable file
 * or malformed JSON throws, so a partly filled catalogue is not returned.
 */
#include "tools/sim/SimContent.h"

#include <fstream>
#include <stdexcept>

#include "model/Json.h"
#include "rules/Power.h"

namespace gloomward::sim {
namespace {

Json readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Json::parse(in);
}

}  // namespace

SimContent SimContent::Load(const std::string& folder) {
  SimContent content;
  for (const Json& entry : readJson(folder + "/skills.json")) content.skills.push_back(entry.get<Skill>());
  for (const Json& entry : readJson(folder + "/monsters.json")) {
    auto monster = entry.get<MonsterBattle>();
    monster.power = PowerOf(monster.attr);
    content.monsters.push_back(std::move(monster));
  }
  // The index holds positions, not pointers, so it stays right when the content is moved or
  // copied. It is not updated if skills changes later; of two equal ids the last wins.
  for (size_t i = 0; i < content.skills.size(); ++i) content.skillIndex_[content.skills[i].id] = i;
  return content;
}

const Skill* SimContent::FindSkill(const std::string& id) const {
  auto found = skillIndex_.find(id);
  return found == skillIndex_.end() ? nullptr : &skills[found->second];
}

}  // namespace gloomward::sim
