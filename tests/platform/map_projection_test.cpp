/*
 * Checks the projection between latitude and longitude and the flat world of the map. Each origin
 * in the table becomes the centre of the world. Points a known number of metres away are then
 * projected, compared with the expected world units, and projected back. A last test fixes the
 * scale at the equator with plain degrees.
 */
#include <gtest/gtest.h>

#include "platform/location/Location.h"
#include "platform/location/LocationSettings.h"
#include "platform/map/MapProjection.h"

namespace {

using platform::Location;
using platform::MapProjection;

struct Place {
  const char* name;
  Location origin;
};

class Projection : public ::testing::TestWithParam<Place> {
 protected:
  MapProjection projection;
  // The origin comes first, since world positions are measured from it.
  void SetUp() override { projection.setOrigin(GetParam().origin.latitude, GetParam().origin.longitude); }
};

TEST_P(Projection, theOriginIsTheWorldsCentre) {
  engine::Vec3 at = projection.geoToWorld(GetParam().origin.latitude, GetParam().origin.longitude);
  EXPECT_NEAR(at.x, 0, 1e-4);
  EXPECT_NEAR(at.z, 0, 1e-4);
  EXPECT_EQ(at.y, 0);
}

// 500 m on the ground is 100 world units near the origin; east is +x, north is +z.
TEST_P(Projection, aWorldUnitIsFiveMetresEastIsXNorthIsZ) {
  struct Step {
    double north, east;
    float x, z;
  };
  for (Step step : {Step{500, 0, 0, 100}, Step{0, 500, 100, 0}, Step{-500, 0, 0, -100}, Step{0, -500, -100, 0}}) {
    // The metres come from the location code, so this also holds its idea of a metre against the
    // projection's: 500 m at 5 m a unit is 100 units.
    Location there = platform::offsetByMetres(GetParam().origin, step.north, step.east);
    engine::Vec3 at = projection.geoToWorld(there.latitude, there.longitude);
    // Mercator stretches with latitude: within 0.5 % over 500 m at 70 degrees.
    EXPECT_NEAR(at.x, step.x, 0.5) << step.north << " " << step.east;
    EXPECT_NEAR(at.z, step.z, 0.5) << step.north << " " << step.east;
  }
}

TEST_P(Projection, worldToGeoUndoesGeoToWorld) {
  // The distances are uneven and of both signs, so swapped axes or a lost sign would not cancel
  // out.
  for (double north : {-3000.0, -20.0, 0.0, 7.5, 4000.0})
    for (double east : {-2500.0, 0.0, 12.0, 3000.0}) {
      Location there = platform::offsetByMetres(GetParam().origin, north, east);
      engine::Vec3 at = projection.geoToWorld(there.latitude, there.longitude);
      Location back = projection.worldToGeo(at.x, at.z);
      // Float world units keep about a centimetre at a few kilometres.
      EXPECT_NEAR(back.latitude, there.latitude, 1e-6) << north << " " << east;
      EXPECT_NEAR(back.longitude, there.longitude, 1e-6) << north << " " << east;
    }
}

// The origin at 179.99 degrees lies about 1 km from the 180 degree line, so the steps of 3000 m
// east reach across it.
INSTANTIATE_TEST_SUITE_P(Origins, Projection,
                         ::testing::Values(Place{"Greenwich", platform::DEFAULT_START}, Place{"Equator", {0, 0}},
                                           Place{"CapeTown", {-33.9249, 18.4241}},
                                           Place{"Antimeridian", {-17.7134, 179.99}},
                                           Place{"Tromso", {69.6492, 18.9553}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A view box of 0.007 degrees is about 156 world units wide at the equator.
TEST(ProjectionScale, aViewBoxOfSevenThousandthsOfADegreeAtTheEquator) {
  MapProjection projection;
  projection.setOrigin(0, 0);
  engine::Vec3 east = projection.geoToWorld(0, 0.0035);
  engine::Vec3 west = projection.geoToWorld(0, -0.0035);
  // 0.007 degrees of the equator is about 779 m, and 779 / 5 gives 155.8 units.
  EXPECT_NEAR(east.x - west.x, 155.8, 0.2);
}

}  // namespace
