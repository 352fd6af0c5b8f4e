#include "platform/map/MapCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
float dot(engine::Vec3 a, engine::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

MapCamera::MapCamera(engine::Vec3 pivot, float yawDegrees, float height, float pitchDegrees, engine::Rect view)
    : view_(view) {
  float yaw = radians(yawDegrees);
  // Kept off the horizon and off the vertical, where the camera would see no ground or
  // lose its sense of up.
  float pitch = radians(std::clamp(pitchDegrees, 5.f, 89.f));
  engine::Vec3 ahead{std::sin(yaw), 0, std::cos(yaw)};
  right_ = {std::cos(yaw), 0, -std::sin(yaw)};
  forward_ = {ahead.x * std::cos(pitch), -std::sin(pitch), ahead.z * std::cos(pitch)};
  up_ = {ahead.x * std::sin(pitch), std::cos(pitch), ahead.z * std::sin(pitch)};
  float h = std::max(height, 0.1f);
  float back = h / std::sin(pitch);
  position_ = {pivot.x - forward_.x * back, h, pivot.z - forward_.z * back};
  centre_ = {view.x + view.w / 2, view.y + view.h * PIVOT_DOWN};
  // From the mean of the two sides: a tall phone sees less sky and a wide window less floor
  // than from either side alone.
  focal_ = std::sqrt(std::max(view.w, 1.f) * std::max(view.h, 1.f)) / (2 * std::tan(radians(HALF_FIELD_DEGREES)));
}

CameraPoint MapCamera::toCamera(engine::Vec3 world) const {
  engine::Vec3 v{world.x - position_.x, world.y - position_.y, world.z - position_.z};
  return {dot(v, right_), dot(v, up_), dot(v, forward_)};
}

CameraPoint MapCamera::toCamera(float x, float z) const { return toCamera(engine::Vec3{x, 0, z}); }

engine::Vec2 MapCamera::worldToScreen(engine::Vec3 world) const {
  CameraPoint p = toCamera(world);
  if (p.z >= NEAR_DEPTH) return toScreen(p);
  // Behind the camera: far outside the view, on the side the point lies.
  constexpr float FAR_AWAY = 1e7f;
  float length = std::max(std::hypot(p.x, p.y), 1e-6f);
  return {centre_.x + p.x / length * FAR_AWAY, centre_.y - p.y / length * FAR_AWAY};
}

std::optional<engine::Vec3> MapCamera::screenToGround(engine::Vec2 point) const {
  float sx = (point.x - centre_.x) / focal_;
  float sy = -(point.y - centre_.y) / focal_;
  engine::Vec3 ray{forward_.x + right_.x * sx + up_.x * sy, forward_.y + right_.y * sx + up_.y * sy,
                   forward_.z + right_.z * sx + up_.z * sy};
  if (ray.y >= -1e-6f) return std::nullopt;
  float t = -position_.y / ray.y;
  return engine::Vec3{position_.x + ray.x * t, 0, position_.z + ray.z * t};
}

float MapCamera::horizonY() const {
  // The ray with no downward part: forward.y + up.y * sy = 0.
  float sy = -forward_.y / up_.y;
  return centre_.y - sy * focal_;
}

float MapCamera::groundDepthY(float depth) const {
  // The ray meeting the ground at parameter `depth`: forward.y + up.y * sy = -height / depth.
  float sy = (-position_.y / depth - forward_.y) / up_.y;
  return centre_.y - sy * focal_;
}

engine::Rect MapCamera::groundBounds(float farDepth) const {
  // The view's frustum cut by the ground, between the near and the far depth.
  float x0 = 1e30f, z0 = 1e30f, x1 = -1e30f, z1 = -1e30f;
  auto include = [&](engine::Vec3 p) {
    x0 = std::min(x0, p.x), z0 = std::min(z0, p.z), x1 = std::max(x1, p.x), z1 = std::max(z1, p.z);
  };
  float left = (view_.x - centre_.x) / focal_, rightSide = (view_.x + view_.w - centre_.x) / focal_;
  float top = -(view_.y - centre_.y) / focal_, bottom = -(view_.y + view_.h - centre_.y) / focal_;
  for (float sx : {left, rightSide})
    for (float sy : {top, bottom}) {
      engine::Vec3 ray{forward_.x + right_.x * sx + up_.x * sy, forward_.y + up_.y * sy,
                       forward_.z + right_.z * sx + up_.z * sy};
      // Depth along forward is 1 per unit of t, so the far depth bounds t.
      float t = farDepth;
      if (ray.y < 0) t = std::min(t, -position_.y / ray.y);
      include({position_.x + ray.x * t, 0, position_.z + ray.z * t});
      include({position_.x + ray.x * NEAR_DEPTH, 0, position_.z + ray.z * NEAR_DEPTH});
    }
  return {x0, z0, x1 - x0, z1 - z0};
}

}  // namespace platform

namespace platform {

bool MapCamera::mayShow(float x0, float z0, float x1, float z1, float farDepth) const {
  // Outside when all four corners lie beyond one side of the view's pyramid.
  float left = (view_.x - centre_.x) / focal_, rightSide = (view_.x + view_.w - centre_.x) / focal_;
  float top = -(view_.y - centre_.y) / focal_, bottom = -(view_.y + view_.h - centre_.y) / focal_;
  bool near = true, far = true, l = true, r = true, t = true, b = true;
  for (engine::Vec3 corner : {engine::Vec3{x0, 0, z0}, {x1, 0, z0}, {x0, 0, z1}, {x1, 0, z1}}) {
    CameraPoint c = toCamera(corner);
    near = near && c.z < NEAR_DEPTH, far = far && c.z > farDepth;
    l = l && c.x < left * c.z, r = r && c.x > rightSide * c.z;
    t = t && c.y > top * c.z, b = b && c.y < bottom * c.z;
  }
  return !(near || far || l || r || t || b);
}

}  // namespace platform
