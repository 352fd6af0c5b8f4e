#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace gloomward {

// The drag layer and the picture that follows the finger.
class DDService {
 public:
  static constexpr const char* CANVAS_NAME = "DragAndDropCanvas";
  static constexpr const char* ICON_NAME = "Icon";
  static constexpr int SORTING_ORDER = 100;

  // The drag layer: an overlay drawn above every screen, made by the first item view and kept
  // for the whole run.
  static engine::GameObject& CreateCanvas();
  // A picture of `size` centred on where it is put, taking no touches.
  static engine::GameObject& CreateIcon(engine::GameObject& canvas, const std::string& picture, engine::Color tint,
                                        engine::Vec2 size);
};

}  // namespace gloomward
