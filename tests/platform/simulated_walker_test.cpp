/*
 * Walks a SimulatedWalker with held arrow keys and compares the positions it reports with
 * distances in metres. The LocationWorld fixture supplies the input, the permission and the list
 * of reports, and each test calls record before run so that reports are collected from the start.
 * The table covers direction and speed, while the two tests after it cover when a report is due.
 */
#include <cmath>

#include "LocationWorld.h"
#include "engine/ui/Input.h"
#include "platform/location/SimulatedWalker.h"

namespace {

using engine::ArrowKey;
using platform::Location;
using platform::SimulatedWalker;
using Start = platform::LocationPermissionService::Start;

constexpr Location START{48.8584, 2.2945};

struct Walk {
  const char* name;
  std::vector<ArrowKey> held;
  double north;  // metres walked in 10 seconds
  double east;
};

class WalkerKeys : public LocationWorld, public ::testing::WithParamInterface<Walk> {};

TEST_P(WalkerKeys, walkTenSecondsAtWalkingSpeedInTheKeysDirection) {
  SimulatedWalker walker(START);
  record(walker);
  for (ArrowKey key : GetParam().held) engine->input().setArrowHeld(key, true);
  run(walker, 10);
  // Even the row without keys gets a report, that of the start, so reports.back() is valid for
  // each row.
  ASSERT_FALSE(reports.empty());
  // Metres on the ground, a degree of latitude being 111.32 km.
  const double metresPerDegree = 111'320;
  const double north = (reports.back().latitude - START.latitude) * metresPerDegree;
  // A degree of longitude shrinks with the cosine of the latitude: at 48.8584 it is about 73.2 km
  // instead of 111.32 km.
  const double east =
      (reports.back().longitude - START.longitude) * metresPerDegree * std::cos(START.latitude * M_PI / 180);
  EXPECT_NEAR(north, GetParam().north, 0.01);
  EXPECT_NEAR(east, GetParam().east, 0.01);
}

const double STRAIGHT = SimulatedWalker::WALKING_SPEED * 10;
// Two keys at right angles share the walking speed instead of adding up: north and east each get
// STRAIGHT / √2, which makes a path of length STRAIGHT.
const double DIAGONAL = STRAIGHT / std::sqrt(2.0);

INSTANTIATE_TEST_SUITE_P(Keys, WalkerKeys,
                         ::testing::Values(Walk{"none", {}, 0, 0}, Walk{"up", {ArrowKey::Up}, STRAIGHT, 0},
                                           Walk{"down", {ArrowKey::Down}, -STRAIGHT, 0},
                                           Walk{"left", {ArrowKey::Left}, 0, -STRAIGHT},
                                           Walk{"right", {ArrowKey::Right}, 0, STRAIGHT},
                                           Walk{"upAndRight", {ArrowKey::Up, ArrowKey::Right}, DIAGONAL, DIAGONAL},
                                           Walk{"upAndDown", {ArrowKey::Up, ArrowKey::Down}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocationWorld, walkerReportsItsStartOnceThenOnlySteps) {
  SimulatedWalker walker(START);
  record(walker);
  run(walker, 1);
  ASSERT_EQ(reports.size(), 1u);
  expectNear(reports[0], START);
  engine->input().setArrowHeld(ArrowKey::Up, true);
  // One second in steps of half a second gives two reports, which with the start makes the three
  // expected below. The last run, with the key released, adds none.
  run(walker, 1, 0.5);
  engine->input().setArrowHeld(ArrowKey::Up, false);
  run(walker, 1);
  ASSERT_EQ(reports.size(), 3u);
  expectNear(reports.back(), platform::offsetByMetres(START, SimulatedWalker::WALKING_SPEED, 0));
}

TEST_F(LocationWorld, noProviderReportsBeforeThePermissionIsGranted) {
  permit(Start::Denied);
  SimulatedWalker walker(START);
  record(walker);
  walker.place({10, 20});
  engine->input().setArrowHeld(ArrowKey::Up, true);
  run(walker, 2);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(walker.lastLocation());

  // The walk starts with the grant, from the place set while waiting: the keys held before
  // it moved nothing.
  permit(Start::Granted);
  // A single step of one second gives both reports, the placed spot first and then a second's walk
  // north, as the Up key is still held.
  run(walker, 1, 1);
  ASSERT_EQ(reports.size(), 2u);
  expectNear(reports[0], {10, 20});
  expectNear(reports[1], platform::offsetByMetres({10, 20}, SimulatedWalker::WALKING_SPEED, 0));
}

}  // namespace
