#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace gloomward {

// The level-up panel: its reward button closes it.
class LvUpPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> rewardButton;

  void start() override;
};

}  // namespace gloomward
