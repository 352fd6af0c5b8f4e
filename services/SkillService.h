#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/Skill.h"

namespace gloomward {

// The player's skills and builds: unlocking with skill points, the selected build and its
// positions. Build edits change the loaded character at once; the skills screen saves them.
// Every call throws as CharService::GetPlayerChar without a loaded character.
class SkillService {
 public:
  // The catalogue skill; null when there is none. Throws as SkillsRepository::GetSkills.
  static const Skill* GetSkill(const std::string& id);
  // Without points enough for its cost, the "no_skill_points" dialog and no request. An owned
  // skill is not asked for again (the server grants each skill once). Otherwise POST
  // "/skill/unlock/" + id; once granted the character owns it at lv 1, "skill-points-updated"
  // and "skill-tree-updated" are raised and `done` is called.
  static void UnlockSkill(const Skill& skill, std::function<void()> done);

  static Builds& GetBuilds();
  static int32_t GetSelectedBuildNumber();
  // Selects build n; throws std::out_of_range outside 1 to 5.
  static void UpdateBuildSelected(int32_t n);
  // Writes the skill at position 0 to 5 of the selected build; throws std::out_of_range outside.
  static void UpdateSkillBuild(size_t position, const Skill& skill);
  static void RemoveSkill(size_t position);
  // The selected build's skills by position: null where a position is blank or the catalogue
  // lacks the id.
  static std::vector<const Skill*> GetSelectedSkills();
};

}  // namespace gloomward
