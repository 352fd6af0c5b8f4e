#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/Skill.h"

namespace gloomward {

// The four skill trees, loaded once per run and never refreshed.
class SkillTreeRepository {
 public:
  // GET "/skill/tree", stores the trees, logs them and calls `done`; once loaded it only calls
  // `done`, at once.
  static void LoadSkillTrees(std::function<void()> done);
  // Before loading: shows the connection dialog and throws std::runtime_error "Skill trees not loaded.".
  static const Trees& GetTrees();
  // The tree of a code ("adv", "war", "mag", "ass"); any other throws std::invalid_argument
  // "Skill Tree not found name=" + code. Throws as GetTrees before loading.
  static const SkillTree& GetTreeByClass(const std::string& code);

 private:
  static inline std::optional<Trees> trees;
};

}  // namespace gloomward
