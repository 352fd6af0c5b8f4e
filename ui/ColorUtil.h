/*
 * Holds the interface's fixed colours as compile-time constants, with channels from 0 to 255; each
 * one has alpha 255 and so is opaque.
 */
#pragma once

#include "engine/core/Math.h"

namespace gloomward {

// The game's named colours, RGBA.
struct ColorUtil {
  static constexpr engine::Color white{255, 255, 255, 255};
  static constexpr engine::Color black{0, 0, 0, 255};
  static constexpr engine::Color green{34, 212, 34, 255};
  static constexpr engine::Color red{255, 0, 0, 255};
  static constexpr engine::Color grayDefaultSlot{35, 35, 35, 255};
  static constexpr engine::Color blueDodge{0, 147, 255, 255};
};

}  // namespace gloomward
