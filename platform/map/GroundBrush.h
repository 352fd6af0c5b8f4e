#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Painter.h"
#include "platform/map/MapCamera.h"

namespace platform {

// A point on the ground, world units (x east, z north).
struct GroundPoint {
  float x = 0;
  float z = 0;
};

// Paints shapes lying on the ground through the camera: cut at the camera's near depth,
// projected, cut again at the view a little widened, tinted by the light. The second cut keeps
// every corner handed to the renderer near the view: a corner just in front of the camera
// projects millions of pixels away, which the software renderer cannot fill.
class GroundBrush {
 public:
  GroundBrush(engine::Painter& painter, const MapCamera& camera, engine::Color light);

  // Triangles, three points each, in one colour.
  void triangles(std::span<const GroundPoint> points, engine::Color color);
  // A line through the points, `thickness` canvas units wide whatever its distance.
  void line(std::span<const GroundPoint> points, engine::Color color, float thickness);

  engine::Color tint(engine::Color color) const;
  const MapCamera& camera() const { return camera_; }
  engine::Painter& painter() { return painter_; }

 private:
  void flushLine(engine::Color color, float thickness);

  engine::Painter& painter_;
  const MapCamera& camera_;
  engine::Color light_;
  engine::Rect bounds_;  // the view, a little widened
  std::vector<engine::Vec2> screen_;
};

}  // namespace platform
