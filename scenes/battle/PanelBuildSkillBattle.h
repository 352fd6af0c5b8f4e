#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/Skill.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace gloomward {

class SkillCellComponent;
class SkillCooldownComponent;

// The six skill cells of the fight, "slots/slot-build-1" to "-6", each with its dark overlay.
// A tap on a free cell raises "skill-click" with the skill; the calls of the fight address the
// first cell holding the skill and do nothing when none does.
class PanelBuildSkillBattle : public engine::Component {
 public:
  static constexpr int CELLS = 6;
  std::array<engine::Ref<SkillCellComponent>, CELLS> cells;
  std::array<engine::Ref<SkillCooldownComponent>, CELLS> cooldowns;

  // Position i of the build in cell i; an absent position leaves its cell empty.
  void LoadBuild(const std::vector<std::optional<Skill>>& build);
  void DisableSkill(const Skill& skill);
  void ActivateSkillCooldown(const Skill& skill);
  // The uses left on the cell; at none it stays covered.
  void UpdateUsesSkill(const Skill& skill, int usesLeft);

 private:
  int CellOf(const Skill& skill) const;
};

// The panel "panelBuild" filling `rect` inside `parent`: two rows of three cells.
PanelBuildSkillBattle& addPanelBuildSkillBattle(engine::GameObject& parent, const engine::RectTransform& rect);

}  // namespace gloomward
