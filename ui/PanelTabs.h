#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace gloomward {

// A two-tab switcher: the chosen tab's contents are shown, the other's hidden, and the chosen
// tab's image is lit. Tab 1 is chosen when it starts. Bind each tab's button to TabClick.
class PanelTabs : public engine::Component {
 public:
  static constexpr engine::Color enabledColor{255, 255, 255, 119};
  static constexpr engine::Color disabledColor{17, 17, 17, 100};

  engine::Ref<engine::Image> tab1;
  engine::Ref<engine::Image> tab2;
  engine::Ref<engine::GameObject> panel1;
  engine::Ref<engine::GameObject> panel2;

  void start() override;

  // n is 1 or 2.
  void SelectTab(int n);
  // SelectTab, then raises "TAB_CLICKED" with the tab number under "TAB_CLICKED_INDEX".
  void TabClick(int n);
};

}  // namespace gloomward
