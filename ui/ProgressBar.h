#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class FillBar;
class Label;
}  // namespace engine

namespace gloomward {

// A bar with its value and maximum written beside it (battle health and mana).
class ProgressBar : public engine::Component {
 public:
  engine::Ref<engine::Label> value;
  engine::Ref<engine::Label> max;
  engine::Ref<engine::FillBar> bar;

  // Labels show both numbers truncated ("Max: " before the maximum); the bar fills to
  // value ÷ maxValue, and stays empty when maxValue is not above zero.
  void UpdateProgress(float current, float maxValue);
};

}  // namespace gloomward
