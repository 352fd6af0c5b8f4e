#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/Skill.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace gloomward {

// One column of a tree: its name and five rows ("row1" at the top to "row5"), each holding a
// cell per skill of the row.
class SkillTreeColumnComponent : public engine::Component {
 public:
  static constexpr int ROWS = 5;
  engine::Ref<engine::Label> txtName;
  std::array<engine::Ref<engine::GameObject>, ROWS> rows;

  void Clear();
  // Cells for the column's skills, in list order; ids the catalogue lacks are skipped.
  void Show(const SkillTreeColumn& column);
};

// The tree view: three columns of the tree shown, and "Skill Points: {0}" with the points the
// character has, refreshed on "skill-points-updated". A tree cell takes no drops, keeps its
// skill when dragged out, dims a skill not owned and lets only an owned active skill be dragged.
class SkillTreeComponent : public engine::Component {
 public:
  std::array<engine::Ref<SkillTreeColumnComponent>, 3> columns;
  engine::Ref<engine::Label> txtSkillPoints;

  void start() override;
  void onDestroy() override;

  void ShowTree(const SkillTree& tree);
  void UpdateSkillPoints();
};

// A tree view "tree" filling `rect`, with the skill points text above it (`pointsRect`).
SkillTreeComponent& addSkillTree(engine::GameObject& parent, const engine::RectTransform& rect,
                                 const engine::RectTransform& pointsRect);

}  // namespace gloomward
