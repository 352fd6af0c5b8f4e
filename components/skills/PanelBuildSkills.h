#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace gloomward {

class SkillCellComponent;

// The player's build panel: the six positions of the selected build ("slots/slot-build-1" to
// "-6") and the five build buttons ("buttons/btnBuild1" to "5"), the selected one white; the
// defence mark shows while build 5 is selected. A build button selects its build. The cells are
// the build's positions 0 to 5: a skill dragged there enters the selected build, one dragged
// between them changes places, and the remove button of a marked cell empties its position.
class PanelBuildSkills : public engine::Component {
 public:
  static constexpr int BUTTONS = 5;
  bool showClose = true;
  bool showSelector = true;
  bool dragEnable = true;
  std::array<engine::Ref<SkillCellComponent>, 6> cells;
  std::array<engine::Ref<engine::Button>, BUTTONS> buttons;
  engine::Ref<engine::GameObject> defenceMark;

  // Shows the selected build of the loaded character.
  void LoadBuild();
  void BuildClick(int n);
};

// A build panel named "panelBuild" filling `rect` inside `parent`.
PanelBuildSkills& addPanelBuildSkills(engine::GameObject& parent, const engine::RectTransform& rect);

}  // namespace gloomward
