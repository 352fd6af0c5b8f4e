/*
 * Builds anchored rectangles for common placements and turns anchors plus offsets into an actual
 * rectangle, with y growing downwards.
 */
#include "engine/core/Transform.h"

namespace engine {

RectTransform RectTransform::fill(float inset) { return {{0, 0}, {1, 1}, {inset, inset}, {-inset, -inset}}; }

RectTransform RectTransform::view() {
  RectTransform r;
  r.coversView = true;
  return r;
}

RectTransform RectTransform::at(Vec2 anchor, Vec2 size, Vec2 position) {
  Vec2 half = size * 0.5f;
  return {anchor, anchor, position - half, position + half};
}

RectTransform RectTransform::band(float top, float height, float inset) {
  // band(-10, 40) gives offsets -50 and -10 from the parent's bottom edge, so the band ends 10
  // units above it. A top of 0 counts from the top edge.
  if (top >= 0) return {{0, 0}, {1, 0}, {inset, top}, {-inset, top + height}};
  return {{0, 1}, {1, 1}, {inset, top - height}, {-inset, top}};
}

void RectTransform::setSize(Vec2 size) {
  setWidth(size.x);
  setHeight(size.y);
}

void RectTransform::setWidth(float width) {
  float centre = (offsetMin.x + offsetMax.x) / 2;
  offsetMin.x = centre - width / 2;
  offsetMax.x = centre + width / 2;
}

void RectTransform::setHeight(float height) {
  float centre = (offsetMin.y + offsetMax.y) / 2;
  offsetMin.y = centre - height / 2;
  offsetMax.y = centre + height / 2;
}

Rect RectTransform::resolve(const Rect& parent) const {
  // In a parent with x 100 and w 200, both anchors at 0.5 and offsets -30 and 30 give 170 to 230.
  // coversView is not read here: the rectangle passed in decides.
  float left = parent.x + parent.w * anchorMin.x + offsetMin.x;
  float top = parent.y + parent.h * anchorMin.y + offsetMin.y;
  float right = parent.x + parent.w * anchorMax.x + offsetMax.x;
  float bottom = parent.y + parent.h * anchorMax.y + offsetMax.y;
  return {left, top, right - left, bottom - top};
}

}  // namespace engine
