#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace gloomward {

// Greys out a feature the character's level has not reached: below `minLv` its image is at
// half opacity, its button disabled and its hint shown; otherwise full, enabled, hint hidden.
// Decided once, when it starts with a character loaded.
class DisableForLowLv : public engine::Component {
 public:
  static constexpr std::uint8_t FULL_ALPHA = 255;
  static constexpr std::uint8_t HALF_ALPHA = 128;

  int32_t minLv = 1;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Label> hint;

  void start() override;
};

}  // namespace gloomward
