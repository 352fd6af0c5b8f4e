#include <gtest/gtest.h>
#include <set>
#include <string>

#include "MapWorld.h"
#include "ServerTest.h"
#include "map/MapViewCorners.h"
#include "map/QuadrantsProvider.h"
#include "platform/location/LocationProvider.h"
#include "platform/location/SimulatedWalker.h"
#include "ui/LockUtil.h"

using gloomward::MapViewCorners;
using gloomward::RespawOrchestrator;

namespace {

// Near the corner 10x20: the view box reaches into four quadrants.
constexpr double NEAR_LAT = 10.001;
constexpr double NEAR_LON = 20.001;
// Far from there, in the middle of another quadrant.
constexpr double FAR_LAT = 10.055;
constexpr double FAR_LON = 20.055;
const std::set<std::string> FOUR{"10x20", "10x19.99", "9.99x20", "9.99x19.99"};

// The registry against the real server, logged in as the hero, with the server's catalogue.
struct RegistryTest : repositorytest::ServerTest {
  MapScreen screen{engine};

  RegistryTest() {
    loginAs(repositorytest::HERO);
    bool loaded = false;
    gloomward::MonsterRepository::LoadMonsters([&loaded] { loaded = true; });
    EXPECT_TRUE(repositorytest::runUntil([&loaded] { return loaded; })) << capturedLog();
  }
  ~RegistryTest() override { gloomward::LockUtil::Unlock(); }

  // Requests for the quadrant as the server counts them, new and update alike.
  static int requests(const std::string& id) { return server().requestCount("GET", "/quadrant/" + id); }
  // The client's own count of them: new-quadrant requests, and update requests (which the
  // server's log does not tell apart, since it leaves out "?sec=").
  int logCount(const std::string& start) const {
    int n = 0;
    for (const auto& line : lines()) n += line == start;
    return n;
  }
  int newRequests(const std::string& id) const { return logCount("Quadrant requested. id=" + id); }
  int updateRequests(const std::string& id) const {
    int n = 0;
    for (const auto& line : lines()) n += line.starts_with("Quadrant update requested. id=" + id + " ");
    return n;
  }
  // Each request the server saw, the client sent as a new or an update request.
  void expectRequests(const std::string& id, int asNew) const {
    EXPECT_EQ(newRequests(id), asNew) << id;
    EXPECT_EQ(requests(id), asNew + updateRequests(id)) << id << capturedLog();
  }
  static bool sent(const std::string& id, int count) {
    return repositorytest::runUntil([&] { return requests(id) >= count; }, 5);
  }
  // One refresh as the provider runs it, around the point.
  static void refresh(double lat, double lon) {
    const auto view = MapViewCorners::GetViewQuadrantsCollision(lat, lon);
    RespawOrchestrator::LoadAndUpdateQuadrants(view);
    RespawOrchestrator::UpdateQuadrants(view);
  }
  static bool registered(const std::set<std::string>& ids) {
    for (const auto& id : ids)
      if (!RespawOrchestrator::QuadrantExist(id)) return false;
    return true;
  }
};

TEST(ViewBox, nearACornerFourQuadrantsInTheMiddleOne) {
  EXPECT_EQ(MapViewCorners::GetViewQuadrantsCollision(NEAR_LAT, NEAR_LON), FOUR);
  EXPECT_EQ(MapViewCorners::GetViewQuadrantsCollision(10.005, 20.005), std::set<std::string>{"10x20"});
  EXPECT_EQ(MapViewCorners::GetViewQuadrantsCollision(-12.345, -45.675), std::set<std::string>{"-12.34x-45.67"});
}

// Standing near a corner asks for each of the four once; leaving and coming back within a
// minute asks for none again, while coming back later asks anew.
TEST_F(RegistryTest, fourQuadrantsNearACornerAreAskedForOnceAndKeptForAMinuteAway) {
  refresh(NEAR_LAT, NEAR_LON);
  ASSERT_TRUE(repositorytest::runUntil([] { return registered(FOUR); })) << capturedLog();
  refresh(NEAR_LAT, NEAR_LON);
  for (const auto& id : FOUR) expectRequests(id, 1);
  EXPECT_GT(screen.markerCount(), 0) << "markers for the monsters and places";

  refresh(FAR_LAT, FAR_LON);
  EXPECT_EQ(screen.markerCount(), 0) << "left quadrants keep no markers; the new one is not answered yet";
  screen.nowMs += 50'000;
  refresh(NEAR_LAT, NEAR_LON);
  EXPECT_TRUE(registered(FOUR));
  EXPECT_GT(screen.markerCount(), 0) << "back within a minute: shown again from the registry";
  repositorytest::runFor(0.3);
  for (const auto& id : FOUR) expectRequests(id, 1);

  refresh(FAR_LAT, FAR_LON);
  screen.nowMs += 60'000;
  refresh(FAR_LAT, FAR_LON);
  for (const auto& id : FOUR) EXPECT_FALSE(RespawOrchestrator::QuadrantExist(id)) << id << " forgotten";
  refresh(NEAR_LAT, NEAR_LON);
  ASSERT_TRUE(repositorytest::runUntil([] { return registered(FOUR); }));
  for (const auto& id : FOUR) expectRequests(id, 2);
}

TEST_F(RegistryTest, anUpdateAnswerForAQuadrantDroppedMeanwhileChangesNothing) {
  const std::string id = "10.03x20.03";
  RespawOrchestrator::LoadQuadrantNew(id);
  ASSERT_TRUE(repositorytest::runUntil([&id] { return RespawOrchestrator::QuadrantExist(id); }));
  screen.nowMs += 3'600'000;  // everything has expired
  ASSERT_FALSE(RespawOrchestrator::GetQuadrant(id)->IsUpdated());
  RespawOrchestrator::LoadAndUpdateQuadrants({id});
  RespawOrchestrator::RemoveQuadrant(id);
  ASSERT_TRUE(sent(id, 2));
  repositorytest::runFor(0.3);
  EXPECT_FALSE(RespawOrchestrator::QuadrantExist(id));
  EXPECT_EQ(screen.markerCount(), 0);
}

TEST_F(RegistryTest, twoAnswersForOneIdRegisterItOnce) {
  const std::string id = "10.04x20.04";
  RespawOrchestrator::LoadQuadrantNew(id);
  RespawOrchestrator::LoadQuadrantNew(id);
  ASSERT_TRUE(sent(id, 2));
  repositorytest::runFor(0.3);
  ASSERT_EQ(RespawOrchestrator::Quadrants().size(), 1u);
  int shown = 0;
  const auto& quadrant = *RespawOrchestrator::GetQuadrant(id);
  for (const auto& m : quadrant.respaw()) shown += m.marker ? 1 : 0;
  for (const auto* p : quadrant.places()) shown += p->marker ? 1 : 0;
  EXPECT_EQ(screen.markerCount(), shown) << "no markers of a second copy";
}

TEST_F(RegistryTest, anAnswerIsRegisteredUnderTheIdAskedFor) {
  gloomward::Quadrant answer;
  answer.id = "10.050000000000001x20";  // the id as another client might write it
  RespawOrchestrator::AddNewQuadrant("10.05x20", answer);
  EXPECT_TRUE(RespawOrchestrator::QuadrantExist("10.05x20"));
  EXPECT_FALSE(RespawOrchestrator::QuadrantExist(answer.id));
  EXPECT_TRUE(RespawOrchestrator::GetQuadrant("10.05x20")->IsInsideView({"10.05x20"}));
}

// The waiting panel of a quadrant load is its own: under another screen it takes none, and
// its answer never takes down a panel another request put up.
TEST_F(RegistryTest, backgroundLoadsNeitherTakeNorReleaseAnotherScreensWaitingPanel) {
  const struct {
    const char* what;
    bool mapLocked;
    bool foreignPanel;
    bool panelWhileLoading;
    bool panelAfter;
  } cases[] = {
      {"on the free map: its own panel, gone with the answer", false, false, true, false},
      {"under another screen: none", true, false, false, false},
      {"beside another request's panel: that one stays", false, true, true, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string id = "10.0" + std::to_string(6 + n++) + "x20";
    if (c.mapLocked) gloomward::LockUtil::LockMap();
    if (c.foreignPanel) gloomward::LockUtil::LockWithPanel();
    RespawOrchestrator::LoadQuadrantNew(id);
    EXPECT_EQ(static_cast<bool>(gloomward::LockUtil::panel), c.panelWhileLoading) << c.what;
    ASSERT_TRUE(repositorytest::runUntil([&id] { return RespawOrchestrator::QuadrantExist(id); })) << c.what;
    EXPECT_EQ(static_cast<bool>(gloomward::LockUtil::panel), c.panelAfter) << c.what;
    EXPECT_EQ(gloomward::LockUtil::locked, c.panelAfter) << c.what;
    gloomward::LockUtil::Unlock();
    gloomward::LockUtil::UnlockMap();
  }
}

// A map ready before the first location asks for nothing (not the quadrant at 0, 0); the
// first location brings the refresh.
TEST_F(RegistryTest, noRefreshBeforeTheFirstLocation) {
  platform::LocationProvider::setCurrent(std::make_unique<platform::SimulatedWalker>(platform::Location{10.01, 20.02}));
  engine::GameObject& object = engine.scenes().topScene()->createRoot("QuadrantsProvider");
  auto& provider = object.addComponent<gloomward::QuadrantsProvider>();
  provider.map = screen.view;
  engine.frame(1.0 / 60);
  provider.OnMapInitialized();
  repositorytest::runFor(0.3);
  EXPECT_EQ(requests("0x0"), 0);
  EXPECT_TRUE(RespawOrchestrator::Quadrants().empty());
  provider.OnLocationUpdated({10.015, 20.025});
  EXPECT_TRUE(repositorytest::runUntil([] { return RespawOrchestrator::QuadrantExist("10.01x20.02"); }));
  platform::LocationProvider::setCurrent(nullptr);
}

}  // namespace
