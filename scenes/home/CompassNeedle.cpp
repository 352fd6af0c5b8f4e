/*
 * Draws the compass needle as two triangles that share a base through the centre of the widget,
 * turned by the object's own angle on each draw.
 */
#include "scenes/home/CompassNeedle.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/Painter.h"

namespace gloomward {
namespace {

constexpr engine::Color NORTH{224, 74, 58, 255};
constexpr engine::Color SOUTH{232, 216, 176, 255};

}  // namespace

void CompassNeedle::draw(engine::Painter& painter) const {
  const engine::Rect& rect = gameObject().worldRect();
  const engine::Vec2 c = rect.center();
  // The smaller side decides, so the needle fits at any angle: in a 100 by 100 box each half is 42
  // long and 9.24 wide to either side.
  const float length = std::min(rect.w, rect.h) * 0.42f;
  const float half = length * 0.22f;
  const float a = gameObject().transform().localEulerAngles.z * std::numbers::pi_v<float> / 180;
  // Turned counter-clockwise as seen, with y growing downwards.
  auto turned = [&](float x, float y) {
    // At 90 degrees the north tip (0, -length) lands at (-length, 0), to the left of the centre.
    return engine::Vec2{c.x + x * std::cos(a) + y * std::sin(a), c.y - x * std::sin(a) + y * std::cos(a)};
  };
  const std::array<engine::Vec2, 3> north{turned(0, -length), turned(-half, 0), turned(half, 0)};
  const std::array<engine::Vec2, 3> south{turned(0, length), turned(half, 0), turned(-half, 0)};
  painter.fillTriangles(north, NORTH);
  painter.fillTriangles(south, SOUTH);
}

}  // namespace gloomward
