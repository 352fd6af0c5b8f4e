#pragma once

#include "engine/core/Math.h"

namespace engine {

// Fits the canvas (its reference size in canvas units) into a view of any shape, as a phone
// game's canvas scaler does: the whole canvas shows, its aspect kept, centred. The margins a
// differently shaped view leaves on one axis lie outside the canvas; only objects that cover
// the view (the map, backdrops) reach into them.
class CanvasScaler {
 public:
  CanvasScaler(Vec2 reference, Vec2 viewPixels);

  Vec2 reference() const { return reference_; }
  Vec2 viewPixels() const { return view_; }
  // Pixels per canvas unit.
  float scale() const { return scale_; }
  // Where the canvas's top-left corner falls in the view, in pixels.
  Vec2 offset() const { return offset_; }
  // The canvas itself and the whole view, in canvas units.
  Rect canvasRect() const { return {0, 0, reference_.x, reference_.y}; }
  Rect viewRect() const;

  Vec2 toCanvas(Vec2 pixels) const;
  Vec2 toPixels(Vec2 units) const;

 private:
  Vec2 reference_;
  Vec2 view_;
  float scale_;
  Vec2 offset_;
};

}  // namespace engine
