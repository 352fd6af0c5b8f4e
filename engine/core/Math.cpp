/*
 * Rectangle clipping and 8-bit colour arithmetic, with results held within range.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Rect Rect::intersect(const Rect& o) const {
  float left = std::max(x, o.x);
  float top = std::max(y, o.y);
  float right = std::min(x + w, o.x + o.w);
  float bottom = std::min(y + h, o.y + o.h);
  // Rectangles that don't meet give zero size, not negative: spans 0 to 10 and 20 to 25 give width
  // 0.
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

Color Color::operator*(const Color& o) const {
  auto mul = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); };
  return {mul(r, o.r), mul(g, o.g), mul(b, o.b), mul(a, o.a)};
}

Color Color::darker(float factor) const {
  // Clamping comes before the cast: 200 times 1.5 is 300, stored as 255.
  auto scale = [factor](std::uint8_t c) { return static_cast<std::uint8_t>(std::clamp(c * factor, 0.0f, 255.0f)); };
  return {scale(r), scale(g), scale(b), a};
}

}  // namespace engine
