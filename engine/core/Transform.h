#pragma once

#include "engine/core/Math.h"

namespace engine {

// Local position, Euler rotation (degrees) and scale. For interface objects the position is a
// shift in canvas units added after anchoring; rotation is kept but not drawn.
struct Transform {
  Vec3 localPosition;
  Vec3 localEulerAngles;
  Vec3 localScale{1, 1, 1};
};

// Where an object sits inside its parent's rectangle: anchors are fractions of the parent
// rectangle, offsets are canvas units added to the anchored corners.
struct RectTransform {
  Vec2 anchorMin{0, 0};
  Vec2 anchorMax{1, 1};
  Vec2 offsetMin{0, 0};
  Vec2 offsetMax{0, 0};
  // Anchored in the whole view instead of the parent: a background, the map or a backdrop
  // also covers the margins a window's shape leaves around the canvas.
  bool coversView = false;

  // Fills the parent, inset on every side.
  static RectTransform fill(float inset = 0);
  // Fills the whole view, margins around the canvas included.
  static RectTransform view();
  // A fixed size centred on an anchor point of the parent, shifted by `position`.
  static RectTransform at(Vec2 anchor, Vec2 size, Vec2 position = {});
  // Full width of the parent, a fixed height whose top edge is `top` units below the
  // parent's top (negative `top` measures from the bottom edge upwards).
  static RectTransform band(float top, float height, float inset = 0);

  Vec2 size() const { return offsetMax - offsetMin; }
  // Changes the size around the current centre; on a stretched axis the size is added to the
  // parent's span, as with a fixed axis it is the size itself.
  void setSize(Vec2 size);
  void setHeight(float height);
  void setWidth(float width);

  Rect resolve(const Rect& parent) const;
};

}  // namespace engine
