#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/Skill.h"

namespace gloomward {

// The skill catalogue, loaded once per run and never refreshed.
class SkillsRepository {
 public:
  // GET "/skill", stores the list and calls `done`; once loaded it only calls `done`, at once.
  static void LoadSkills(std::function<void()> done);
  // Before loading: shows the connection dialog and throws std::runtime_error "Skills not loaded.".
  static const std::vector<Skill>& GetSkills();
  // Keeps the list as the catalogue.
  static void StoreSkills(std::vector<Skill> list);
  // The first skill with exactly this id; null when there is none. Throws as GetSkills.
  static const Skill* GetSkill(const std::string& id);
  // The enabled skills of a tree code, in catalogue order. Throws as GetSkills.
  static std::vector<Skill> GetSkillsByTree(const std::string& tree);
  // POST "/skill/unlock/" + id with "{}"; `success` once the server granted it.
  static void UnlockSkill(const std::string& id, std::function<void()> success);

 private:
  static inline std::optional<std::vector<Skill>> skills;
};

}  // namespace gloomward
