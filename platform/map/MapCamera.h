#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace platform {

// Position within the camera: x right, y up, z forward (depth), in world units.
struct CameraPoint {
  float x = 0;
  float y = 0;
  float z = 0;
};

// A perspective camera looking down at `pivot` from `height` world units above the ground,
// at `pitch` degrees below the horizon, turned by `yaw` degrees (0: north is up; positive
// turns the view clockwise as seen from above). The pivot is drawn at a fixed point of the
// view rectangle (canvas units), a little below its middle.
class MapCamera {
 public:
  // Nearest depth drawn: anything closer is cut off.
  static constexpr float NEAR_DEPTH = 0.5f;
  // Farthest depth the ground is drawn to (1.4 km); beyond lies the haze of the horizon.
  static constexpr float FAR_DEPTH = 280;
  static constexpr float HALF_FIELD_DEGREES = 34;  // across the mean of the view's sides
  static constexpr float PIVOT_DOWN = 0.62f;       // fraction of the view's height

  MapCamera(engine::Vec3 pivot, float yawDegrees, float height, float pitchDegrees, engine::Rect view);

  CameraPoint toCamera(float x, float z) const;  // a ground point
  CameraPoint toCamera(engine::Vec3 world) const;
  // Only for points with z >= NEAR_DEPTH.
  engine::Vec2 toScreen(CameraPoint point) const {
    float k = focal_ / point.z;
    return {centre_.x + point.x * k, centre_.y - point.y * k};
  }
  engine::Vec2 worldToScreen(engine::Vec3 world) const;
  std::optional<engine::Vec3> screenToGround(engine::Vec2 point) const;
  // World units across one canvas unit at this depth.
  float unitsPerCanvasUnit(float depth) const { return depth / focal_; }

  engine::Vec2 pivotScreen() const { return centre_; }
  const engine::Rect& view() const { return view_; }
  engine::Vec3 position() const { return position_; }
  // Canvas y of the horizon (may lie above the view), and of the ground at `depth` straight ahead.
  float horizonY() const;
  float groundDepthY(float depth) const;
  // The ground's axis-aligned box (x0, z0, x1, z1) the view shows up to `farDepth`.
  engine::Rect groundBounds(float farDepth) const;
  // False when the box of the ground lies wholly outside what the view shows up to `farDepth`.
  bool mayShow(float x0, float z0, float x1, float z1, float farDepth) const;

 private:
  engine::Rect view_;
  engine::Vec3 position_;
  engine::Vec3 right_;
  engine::Vec3 up_;
  engine::Vec3 forward_;
  engine::Vec2 centre_;
  float focal_ = 1;
};

}  // namespace platform
