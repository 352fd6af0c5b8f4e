/*
 * Replays a recorded GPX ride through the real home scene and measures how far the avatar strays
 * from a known street. The test installs a granted location permission and a replaying location
 * provider, loads the scene over a fixture map, waits for the loading cover to go, then runs a
 * simulated minute. Avatar positions are turned back into coordinates by the map's own projection
 * and compared with the avenue's nodes. The providers, map data and log echo are process-wide, so
 * they are put back at the end.
 */
#include <chrono>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "map/MapService.h"
#include "platform/LocationPermissionService.h"
#include "platform/location/GpxReplay.h"
#include "platform/location/LocationDriver.h"
#include "platform/map/MapSettings.h"
#include "platform/map/MapView.h"
#include "scenes/home/HomeScene.h"
#include "ui/MultilanguageRepository.h"
#include "ui/UiTemplates.h"

namespace {

const std::filesystem::path TRACKS = MAP_TRACKS;
const std::filesystem::path GROUNDS = MAP_FIXTURES;

// Blackheath Avenue's nodes in the Greenwich fixture, south to north.
const platform::Location AVENUE[] = {{51.4750254, 0.0002308},
                                     {51.4764627, 0.0002885},
                                     {51.4778461, 0.0008077},
                                     {51.4791576, 0.0006635},
                                     {51.4807746, 0.0005193}};

// Metres from the point to the avenue, on the small scale of a street.
double metresFromAvenue(platform::Location p) {
  // Metres in one degree of latitude. A degree of longitude is shorter by the cosine of the
  // latitude: about 0.62 here, so 0.0001 degrees east is some 7 m.
  constexpr double M = 111'320;
  const double k = std::cos(p.latitude * 3.14159265358979 / 180);
  double best = 1e9;
  for (std::size_t i = 0; i + 1 < std::size(AVENUE); ++i) {
    // Both ends are taken relative to p, which makes p the origin and the result the distance from
    // the origin to the segment.
    const double ax = (AVENUE[i].longitude - p.longitude) * M * k, ay = (AVENUE[i].latitude - p.latitude) * M;
    const double bx = (AVENUE[i + 1].longitude - p.longitude) * M * k, by = (AVENUE[i + 1].latitude - p.latitude) * M;
    const double dx = bx - ax, dy = by - ay;
    // The share of the way from a to b where the nearest point lies, held to 0..1 so that it stays
    // on the segment. With a = (3, -10) and b = (3, 30), t is 400 / 1600 = 0.25, the point is (3,
    // 0) and the distance 3. Neighbouring nodes must differ, or this divides by zero.
    const double t = std::clamp(-(ax * dx + ay * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(ax + t * dx, ay + t * dy));
  }
  return best;
}

// A ride replayed from a GPX file over the fixture's streets, on the home map drawn from the
// fixture: the avatar keeps to the avenue all the way up it.
TEST(AvatarReplay, aGpxRideAlongTheFixturesAvenueKeepsTheAvatarOnIt) {
  engine::Log::setEcho(false);
  engine::Engine engine{engine::EngineConfig{engine::Resources::defaultRoot(), {1080, 1920}}};
  gloomward::MultilanguageRepository::LoadXML();
  gloomward::registerUiTemplates(engine.templates());
  gloomward::MapService::RegisterTemplates(engine.templates());
  // setCurrent takes over the object and keeps it beyond this test, hence the nullptr calls at the
  // end.
  platform::LocationPermissionService::setCurrent(
      std::make_unique<platform::LocationPermissionService>(platform::LocationPermissionService::Start::Granted));
  platform::LocationProvider::setCurrent(
      std::make_unique<platform::GpxReplay>(platform::readGpxTrack(TRACKS / "blackheath-avenue.gpx")));
  platform::driveLocation(engine);
  platform::setMapDataFromCommandLine(GROUNDS / "greenwich.osm");
  engine.scenes().registerScene("Home", gloomward::buildHomeScene);
  engine.scenes().load("Home", engine::LoadMode::Single);

  // The wait is bounded by wall-clock time, not by frames, so a map that never gets ready fails
  // the assertion below instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  engine::GameObject* cover = nullptr;
  do {
    engine.frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    cover = engine.scenes().topScene()->find("Canvas/panelLoadingScreen");
  } while (cover && cover->activeSelf() && std::chrono::steady_clock::now() < deadline);
  ASSERT_FALSE(cover->activeSelf()) << "the map view got ready";
  auto* view = engine.scenes().topScene()->find("Canvas/map")->getComponent<platform::MapView>();
  // Guards against passing on a map drawn from some other source than the fixture.
  ASSERT_NE(view->describe().find("greenwich.osm"), std::string::npos)
      << "drawn from the fixture: " << view->describe();
  const engine::GameObject* avatar = engine.scenes().topScene()->findRoot("Player");

  double worst = 0;
  // Taken only once the cover is gone, so the distance ridden counts from where the avatar then
  // stands.
  platform::Location start =
      view->projection().worldToGeo(avatar->transform().localPosition.x, avatar->transform().localPosition.z);
  platform::Location at = start;
  // Sixty frames make a simulated second, with one sample after each; positions between samples
  // are not checked.
  for (int second = 1; second <= 60; ++second) {
    for (int f = 0; f < 60; ++f) engine.frame(1.0 / 60);
    at = view->projection().worldToGeo(avatar->transform().localPosition.x, avatar->transform().localPosition.z);
    worst = std::max(worst, metresFromAvenue(at));
  }
  EXPECT_LT(worst, 5) << "metres off the avenue at worst";
  // Without this an avatar standing still on the avenue would pass. The nodes span about 0.00575
  // degrees of latitude, or 640 m, so 500 m is most of the street.
  EXPECT_GT((at.latitude - start.latitude) * 111'320, 500) << "metres ridden north";

  // The scene goes first, with a frame to let it finish, while the provider and permission it was
  // loaded with are still in place.
  engine.scenes().unload("Home");
  engine.frame(1.0 / 60);
  platform::setMapDataFromCommandLine({});
  platform::LocationProvider::setCurrent(nullptr);
  platform::LocationPermissionService::setCurrent(nullptr);
  engine::Log::setEcho(true);
}

}  // namespace
