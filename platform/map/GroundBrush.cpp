#include "platform/map/GroundBrush.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr float NEAR = MapCamera::NEAR_DEPTH;

CameraPoint cutAtNear(const CameraPoint& a, const CameraPoint& b) {
  float t = (NEAR - a.z) / (b.z - a.z);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, NEAR};
}

}  // namespace

GroundBrush::GroundBrush(engine::Painter& painter, const MapCamera& camera, engine::Color light)
    : painter_(painter), camera_(camera), light_(light) {
  const engine::Rect& v = camera.view();
  float margin = std::max(v.w, v.h) * 0.05f;
  bounds_ = {v.x - margin, v.y - margin, v.w + 2 * margin, v.h + 2 * margin};
}

engine::Color GroundBrush::tint(engine::Color color) const { return color * light_; }

void GroundBrush::triangles(std::span<const GroundPoint> points, engine::Color color) {
  screen_.clear();
  const float x0 = bounds_.x, y0 = bounds_.y, x1 = bounds_.x + bounds_.w, y1 = bounds_.y + bounds_.h;
  for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
    std::array<CameraPoint, 3> c{camera_.toCamera(points[i].x, points[i].z),
                                 camera_.toCamera(points[i + 1].x, points[i + 1].z),
                                 camera_.toCamera(points[i + 2].x, points[i + 2].z)};
    int inFront = (c[0].z >= NEAR) + (c[1].z >= NEAR) + (c[2].z >= NEAR);
    if (inFront == 0) continue;
    // The part in front of the near depth: the triangle itself, or a polygon of up to four
    // corners, drawn as a fan.
    std::array<CameraPoint, 4> kept;
    int n = 0;
    if (inFront == 3) {
      kept = {c[0], c[1], c[2]};
      n = 3;
    } else {
      for (int k = 0; k < 3; ++k) {
        const CameraPoint& a = c[k];
        const CameraPoint& b = c[(k + 1) % 3];
        if (a.z >= NEAR) kept[n++] = a;
        if ((a.z >= NEAR) != (b.z >= NEAR)) kept[n++] = cutAtNear(a, b);
      }
    }
    std::array<engine::Vec2, 4> s;
    bool left = true, right = true, above = true, below = true;
    for (int k = 0; k < n; ++k) {
      s[k] = camera_.toScreen(kept[k]);
      left = left && s[k].x < x0, right = right && s[k].x > x1;
      above = above && s[k].y < y0, below = below && s[k].y > y1;
    }
    if (left || right || above || below) continue;
    for (int k = 1; k + 1 < n; ++k) screen_.insert(screen_.end(), {s[0], s[k], s[k + 1]});
  }
  if (!screen_.empty()) painter_.fillTriangles(screen_, tint(color));
}

void GroundBrush::line(std::span<const GroundPoint> points, engine::Color color, float thickness) {
  // Runs of the line in front of the near depth, each drawn as one polyline.
  screen_.clear();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    CameraPoint a = camera_.toCamera(points[i].x, points[i].z);
    CameraPoint b = camera_.toCamera(points[i + 1].x, points[i + 1].z);
    if (a.z < NEAR && b.z < NEAR) {
      flushLine(color, thickness);
      continue;
    }
    if (a.z < NEAR) a = cutAtNear(a, b);
    bool cutEnd = b.z < NEAR;
    if (cutEnd) b = cutAtNear(a, b);
    if (screen_.empty()) screen_.push_back(camera_.toScreen(a));
    screen_.push_back(camera_.toScreen(b));
    if (cutEnd) flushLine(color, thickness);
  }
  flushLine(color, thickness);
}

void GroundBrush::flushLine(engine::Color color, float thickness) {
  if (screen_.size() >= 2) painter_.polyline(screen_, tint(color), thickness);
  screen_.clear();
}

}  // namespace platform
