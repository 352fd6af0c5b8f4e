#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Label;
class Templates;
}  // namespace engine

namespace gloomward {

// The level-up panel: shows the level reached; its reward button closes it, gives the map back
// and collects the level-up reward.
class LvUpPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> rewardButton;
  engine::Ref<engine::Label> levelText;

  void start() override;
};

// The template "Prefabs/panels/lv-up".
void registerLvUpTemplate(engine::Templates& templates);

}  // namespace gloomward
