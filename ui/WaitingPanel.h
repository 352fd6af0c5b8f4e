#pragma once

#include "engine/core/Component.h"

namespace gloomward {

// Turns the waiting panel's hourglass about its upright axis, so the player sees the game is
// busy and not frozen.
class HourglassTurn : public engine::Component {
 public:
  static constexpr float DEGREES_PER_SECOND = 180;

  void update() override;

 private:
  float angle_ = 0;  // degrees
};

}  // namespace gloomward
