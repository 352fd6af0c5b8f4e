#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/Monster.h"
#include "model/Skill.h"

namespace gloomward::sim {

// The skill and monster catalogues of a content folder (server/content), as the client gets
// them: monsters with their power computed.
struct SimContent {
  std::vector<Skill> skills;
  std::vector<MonsterBattle> monsters;

  // Throws std::runtime_error naming the file that cannot be read.
  static SimContent Load(const std::string& folder);
  const Skill* FindSkill(const std::string& id) const;

 private:
  std::map<std::string, size_t> skillIndex_;
};

}  // namespace gloomward::sim
