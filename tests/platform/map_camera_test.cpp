/*
 * Checks which ground boxes a map camera may leave out. One fixed camera is asked about each box
 * in the table, and a box that is even partly in sight must be kept.
 */
#include <gtest/gtest.h>

#include "platform/map/MapCamera.h"

namespace {

using platform::MapCamera;

struct Box {
  const char* name;
  float x0, z0, x1, z1;
  bool shown;
};

class CameraBoxes : public ::testing::TestWithParam<Box> {};

// Looking north from over the origin, mid zoom, in a tall view.
TEST_P(CameraBoxes, areLeftOutOnlyWhenWhollyOutOfSight) {
  // The pivot is at the origin with yaw 0, height 30 and pitch 37.
  MapCamera camera({0, 0, 0}, 0, 30, 37, {0, 0, 1080, 1920});
  const Box& b = GetParam();
  EXPECT_EQ(camera.mayShow(b.x0, b.z0, b.x1, b.z1, MapCamera::FAR_DEPTH), b.shown);
}

// The box across the left edge runs from x -60 to 0, so part of it is in view. The one around the
// camera reaches beyond the view's left side and must still be shown.
INSTANTIATE_TEST_SUITE_P(Table, CameraBoxes,
                         ::testing::Values(Box{"underThePivot", -2, -2, 2, 2, true},
                                           Box{"behindTheCamera", -5, -90, 5, -60, false},
                                           Box{"pastTheFarDepth", -5, 400, 5, 420, false},
                                           Box{"farToTheLeft", -300, -10, -200, 10, false},
                                           Box{"acrossTheLeftEdge", -60, 0, 0, 10, true},
                                           Box{"aroundTheCamera", -200, -200, 200, 200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
