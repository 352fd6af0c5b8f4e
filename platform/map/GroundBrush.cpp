/*
 * Projects ground triangles and lines to the screen and hands the painter only what lies near the
 * view. Shapes go to camera space, are cut at the near depth, projected, then cut at bounds_; the
 * near cut has to come first because a point behind the camera has no usable projection. Both
 * drawing methods gather their output in the shared screen_ and clear it on entry.
 */
#include "platform/map/GroundBrush.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr float NEAR = MapCamera::NEAR_DEPTH;

// `a` and `b` must lie on opposite sides of the near depth, which also keeps the divisor from
// being zero. With `a` 0.25 short of it and `b` 0.75 beyond, t is 0.25. z is set to NEAR itself,
// so rounding cannot leave the point behind it.
CameraPoint cutAtNear(const CameraPoint& a, const CameraPoint& b) {
  float t = (NEAR - a.z) / (b.z - a.z);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, NEAR};
}

// Sutherland-Hodgman against one edge of the bounds: keeps the side where `inside` holds.
template <typename Inside, typename Cut>
int clipEdge(const engine::Vec2* in, int n, engine::Vec2* out, Inside inside, Cut cut) {
  // Walks the corners in order, the last joined to the first: corners inside are kept and each
  // crossing adds a cut. A triangle with one corner outside comes out with four, two kept and two
  // cut. `out` must not be `in`; an empty polygon stays empty.
  int m = 0;
  for (int k = 0; k < n; ++k) {
    const engine::Vec2& a = in[k];
    const engine::Vec2& b = in[(k + 1) % n];
    if (inside(a)) out[m++] = a;
    if (inside(a) != inside(b)) out[m++] = cut(a, b);
  }
  return m;
}

engine::Vec2 atX(const engine::Vec2& a, const engine::Vec2& b, float x) {
  return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
}

engine::Vec2 atY(const engine::Vec2& a, const engine::Vec2& b, float y) {
  return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}

// The polygon's part inside `r`, in `out` (room for n + 4 corners); answers its corner count.
int clipToRect(const engine::Vec2* polygon, int n, const engine::Rect& r, engine::Vec2* out) {
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  // Eight is enough for up to four corners in, as each of the four edges adds at most one to a
  // convex polygon. The passes alternate between the two arrays because clipEdge cannot work in
  // place.
  std::array<engine::Vec2, 8> a;
  std::array<engine::Vec2, 8> b;
  std::copy(polygon, polygon + n, a.begin());
  n = clipEdge(
      a.data(), n, b.data(), [&](const engine::Vec2& p) { return p.x >= x0; },
      [&](const engine::Vec2& p, const engine::Vec2& q) { return atX(p, q, x0); });
  n = clipEdge(
      b.data(), n, a.data(), [&](const engine::Vec2& p) { return p.x <= x1; },
      [&](const engine::Vec2& p, const engine::Vec2& q) { return atX(p, q, x1); });
  n = clipEdge(
      a.data(), n, b.data(), [&](const engine::Vec2& p) { return p.y >= y0; },
      [&](const engine::Vec2& p, const engine::Vec2& q) { return atY(p, q, y0); });
  n = clipEdge(
      b.data(), n, out, [&](const engine::Vec2& p) { return p.y <= y1; },
      [&](const engine::Vec2& p, const engine::Vec2& q) { return atY(p, q, y1); });
  return n;
}

// The part of the segment a-b inside `r` (Liang-Barsky); false when none is.
bool clipSegment(engine::Vec2& a, engine::Vec2& b, const engine::Rect& r) {
  // t0 and t1 bound the part kept, as fractions of a-b. From (0, 5) to (10, 5) with x from 2 to 6,
  // the left edge raises t0 to 0.2 and the right lowers t1 to 0.6, leaving (2, 5) to (6, 5).
  float t0 = 0, t1 = 1;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float p[4] = {-dx, dx, -dy, dy};
  const float q[4] = {a.x - r.x, r.x + r.w - a.x, a.y - r.y, r.y + r.h - a.y};
  for (int k = 0; k < 4; ++k) {
    // Parallel to this edge: the segment is wholly outside it, or the edge sets no limit.
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const float t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const engine::Vec2 start = a;
  a = {start.x + dx * t0, start.y + dy * t0};
  b = {start.x + dx * t1, start.y + dy * t1};
  return true;
}

}  // namespace

GroundBrush::GroundBrush(engine::Painter& painter, const MapCamera& camera, engine::Color light)
    : painter_(painter), camera_(camera), light_(light) {
  const engine::Rect& v = camera.view();
  // A 1000 by 600 view gets 50 on every side, so bounds_ is 1100 by 700.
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
    std::array<engine::Vec2, 8> clipped;
    const int m = clipToRect(s.data(), n, bounds_, clipped.data());
    // A fan from the first corner fits because the polygon is convex: five corners give three
    // triangles, fewer than three give none.
    for (int k = 1; k + 1 < m; ++k) screen_.insert(screen_.end(), {clipped[0], clipped[k], clipped[k + 1]});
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
    // At most one of the two cuts happens: if `a` was behind, `b` is in front.
    bool cutEnd = b.z < NEAR;
    if (cutEnd) b = cutAtNear(a, b);
    engine::Vec2 from = camera_.toScreen(a);
    engine::Vec2 to = camera_.toScreen(b);
    // The end before clipping, compared below: if clipSegment moved `to`, the line left the bounds
    // here and the run is closed.
    const engine::Vec2 end = to;
    if (!clipSegment(from, to, bounds_)) {
      flushLine(color, thickness);
      continue;
    }
    // A run cut by the bounds at its start begins anew there.
    if (!screen_.empty() && (screen_.back().x != from.x || screen_.back().y != from.y)) flushLine(color, thickness);
    if (screen_.empty()) screen_.push_back(from);
    screen_.push_back(to);
    if (cutEnd || to.x != end.x || to.y != end.y) flushLine(color, thickness);
  }
  flushLine(color, thickness);
}

void GroundBrush::flushLine(engine::Color color, float thickness) {
  if (screen_.size() >= 2) painter_.polyline(screen_, tint(color), thickness);
  screen_.clear();
}

}  // namespace platform
