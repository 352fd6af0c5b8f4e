/*
 * Checks that a Triangulator covers outlines by adding up the areas of the triangles it writes. A
 * gap makes the sum too small, while an overlap or a filled hole makes it too large.
 */
#include "platform/map/Triangulator.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using platform::GroundPoint;
using Ring = std::vector<GroundPoint>;

// Each run of three points is one triangle, measured as half the cross product of two sides in the
// x-z plane. The absolute value makes the winding irrelevant, and an empty list gives 0.
double area(const std::vector<GroundPoint>& triangles) {
  double sum = 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const GroundPoint &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
    sum += std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
  }
  return sum;
}

struct Shape {
  const char* name;
  Ring outer;
  std::vector<Ring> holes;
  double area;  // what the triangles must cover, no more, no less
};

class Triangulation : public ::testing::TestWithParam<Shape> {};

TEST_P(Triangulation, coversTheShapeExactly) {
  platform::Triangulator triangulator;
  std::vector<GroundPoint> triangles;
  triangulator.add(GetParam().outer, GetParam().holes, triangles);
  EXPECT_NEAR(area(triangles), GetParam().area, 1e-3);
}

// The areas follow from the 10 by 10 square: the L lacks a 6 by 6 corner (64), the hole takes 4 by
// 4 (84), and the bow tie's two triangles, meeting at (5, 5), have 25 each.
INSTANTIATE_TEST_SUITE_P(
    Table, Triangulation,
    ::testing::Values(Shape{"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, 100},
                      Shape{"closedRing", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {}, 100},
                      Shape{"lShape", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, {}, 64},
                      Shape{"withAHole", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{{3, 3}, {7, 3}, {7, 7}, {3, 7}}}, 84},
                      // Crossing itself: mended into its two triangles.
                      Shape{"bowTie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, {}, 50},
                      Shape{"tooFewPoints", {{0, 0}, {10, 0}}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
