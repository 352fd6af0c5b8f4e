#include "platform/map/GroundShapes.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

// The unit normal to the left of a -> b; (0, 0) for a repeated point.
GroundPoint leftNormal(GroundPoint a, GroundPoint b) {
  float dx = b.x - a.x, dz = b.z - a.z;
  float length = std::hypot(dx, dz);
  if (length < 1e-6f) return {0, 0};
  return {-dz / length, dx / length};
}

GroundPoint shifted(GroundPoint p, GroundPoint n, float by) { return {p.x + n.x * by, p.z + n.z * by}; }

// Cosine of the turn below which a corner shows no gap worth filling (about 2.5 degrees).
constexpr float STRAIGHT = 0.999f;

}  // namespace

void appendRibbon(std::span<const GroundPoint> line, float width, std::vector<GroundPoint>& triangles) {
  float half = width / 2;
  GroundPoint previous{0, 0};
  bool hasPrevious = false;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    GroundPoint a = line[i], b = line[i + 1];
    GroundPoint n = leftNormal(a, b);
    if (n.x == 0 && n.z == 0) continue;
    GroundPoint al = shifted(a, n, half), ar = shifted(a, n, -half);
    GroundPoint bl = shifted(b, n, half), br = shifted(b, n, -half);
    triangles.insert(triangles.end(), {al, ar, bl, bl, ar, br});
    // The wedge between this segment and the one before, on both sides (one is hidden under
    // the band): a bevelled corner. A straight run needs none.
    if (hasPrevious && previous.x * n.x + previous.z * n.z < STRAIGHT)
      triangles.insert(triangles.end(), {a, shifted(a, previous, half), al, a, shifted(a, previous, -half), ar});
    previous = n;
    hasPrevious = true;
  }
}

void appendDisc(GroundPoint centre, float radius, int sides, std::vector<GroundPoint>& triangles) {
  for (int i = 0; i < sides; ++i) {
    float a0 = 2 * std::numbers::pi_v<float> * i / sides, a1 = 2 * std::numbers::pi_v<float> * (i + 1) / sides;
    triangles.insert(triangles.end(), {centre,
                                       {centre.x + radius * std::cos(a0), centre.z + radius * std::sin(a0)},
                                       {centre.x + radius * std::cos(a1), centre.z + radius * std::sin(a1)}});
  }
}

}  // namespace platform
