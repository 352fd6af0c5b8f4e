/*
 * Computes one scale and a centring offset, then converts points between canvas units and view
 * pixels with them.
 */
#include "engine/core/CanvasScaler.h"

#include <algorithm>

namespace engine {

CanvasScaler::CanvasScaler(Vec2 reference, Vec2 viewPixels) : reference_(reference), view_(viewPixels) {
  if (view_.x < 1) view_.x = 1;
  if (view_.y < 1) view_.y = 1;
  // The tighter axis decides: a 100x200 canvas in a 300x400 view gets min(3, 2) = 2 and offset
  // (50, 0).
  scale_ = std::min(view_.x / reference_.x, view_.y / reference_.y);
  offset_ = {(view_.x - reference_.x * scale_) / 2, (view_.y - reference_.y * scale_) / 2};
}

Rect CanvasScaler::viewRect() const {
  Vec2 corner = toCanvas({0, 0});
  return {corner.x, corner.y, view_.x / scale_, view_.y / scale_};
}

Vec2 CanvasScaler::toCanvas(Vec2 pixels) const {
  return {(pixels.x - offset_.x) / scale_, (pixels.y - offset_.y) / scale_};
}

Vec2 CanvasScaler::toPixels(Vec2 units) const { return {units.x * scale_ + offset_.x, units.y * scale_ + offset_.y}; }

}  // namespace engine
