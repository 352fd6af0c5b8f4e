/*
 * Builds the home scene on a simulated location and checks its opening, its music, its touch flag
 * and its menu. A shared world installs a granted permission and a location source, registers
 * plain scenes for the menu's destinations, then loads Home and waits for the loading cover to go.
 * Permission, location source and audio are process-wide, so they are put in place before the
 * scene that uses them and cleared afterwards.
 */
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>

#include "../platform/ScopedEnvironment.h"
#include "BootWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "platform/Audio.h"
#include "platform/LocationPermissionService.h"
#include "platform/location/LocationDriver.h"
#include "platform/location/LocationProvider.h"
#include "platform/location/SimulatedWalker.h"
#include "scenes/home/HomeScene.h"
#include "ui/LockUtil.h"
#include "ui/MusicSingleton.h"

using namespace gloomward;

namespace {

// Home with the location allowed and a walker standing at `start` (nothing: no location
// yet), run until its map is ready or half a second of real time has passed.
struct HomeWorld : BootWorld {
  // The order matters: beforeHome sets global state that Home must meet as it opens, and the
  // permission and the location source must stand before the scene is built. Both arguments have
  // defaults, so a plain HomeWorld gets a walker at a fixed spot.
  explicit HomeWorld(const std::function<void()>& beforeHome = {},
                     std::optional<platform::Location> start = platform::Location{51.4779, -0.0015}) {
    if (beforeHome) beforeHome();
    platform::LocationPermissionService::setCurrent(
        std::make_unique<platform::LocationPermissionService>(platform::LocationPermissionService::Start::Granted));
    platform::LocationProvider::setCurrent(
        start ? std::unique_ptr<platform::LocationProvider>(std::make_unique<platform::SimulatedWalker>(*start))
              : std::make_unique<Silent>());
    platform::driveLocation(engine);
    // Bare scenes with a single root under the names the menu opens, so a menu press can be
    // checked without building the real screens.
    for (const char* name : {"Inventory", "Skills", "Rewards", "GlobalArena", "Adventure", "GemShop"})
      engine.scenes().registerScene(name, [](engine::Scene& s) { s.createRoot("screen"); });
    engine.scenes().registerScene("Home", buildHomeScene);
    engine.scenes().load("Home", engine::LoadMode::Single);
    frames(3);
    // The wait uses real time, not only frames: each turn sleeps 5 ms before running a frame, so
    // work outside the frame loop gets a chance to finish. Reaching the deadline is no failure
    // here; the tests check the cover themselves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (find("Canvas/panelLoadingScreen")->activeSelf() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      frames();
    }
  }
  // Runs before the BootWorld base is destroyed, so the globals are cleared while the engine still
  // exists.
  ~HomeWorld() {
    platform::LocationProvider::setCurrent(nullptr);
    platform::LocationPermissionService::setCurrent(nullptr);
  }
  // A receiver that has no fix yet.
  struct Silent : platform::LocationProvider {
    // Does nothing on each step, so no location is ever reported from here.
    void advance(double) override {}
  };
  // Looks in Home by name rather than in the top scene, so it still works when a menu screen lies
  // over the map.
  engine::GameObject* find(const char* path) { return engine.scenes().findScene("Home")->find(path); }
  void press(engine::Vec2 at) { engine.input().pointerDown(at); }
  void release(engine::Vec2 at) { engine.input().pointerUp(at); }
};

}  // namespace

TEST(HomeScene, opensWithTheLocksReleasedAndTheLoadingCoverGone) {
  // Both locks are taken before Home is built, so finding them open afterwards shows that opening
  // the scene released them.
  HomeWorld w([] {
    LockUtil::LockWithPanel();
    LockUtil::LockMap();
  });
  EXPECT_FALSE(LockUtil::locked);
  EXPECT_FALSE(LockUtil::mapLocked);
  EXPECT_FALSE(w.find("Canvas/panelLoadingScreen")->activeSelf());
}

// The built "home" piece, through SDL_mixer on a silent device.
TEST(HomeScene, theMapPlaysItsMusic) {
  ScopedEnvironment environment;
  environment.set("SDL_AUDIODRIVER", "dummy");
  // Drops the current audio first, so the new one is created after the driver variable is set and
  // picks up the silent device.
  platform::Audio::setCurrent(nullptr);
  platform::Audio::setCurrent(std::make_unique<platform::Audio>());
  {
    // The inner block destroys the world before the audio is cleared below. The music object is
    // created before Home loads, so that it is there when the map asks for its piece.
    HomeWorld w([] { MusicSingleton::Create(); });
    EXPECT_EQ(MusicSingleton::instance->PlayingMusic(), "home");
    EXPECT_TRUE(platform::Audio::current().musicPlaying());
  }
  platform::Audio::setCurrent(nullptr);
}

TEST(HomeScene, theLoadingCoverStaysUntilTheMapHasALocation) {
  // With no start the silent source is used, so the constructor waits out its full half second and
  // the cover must still be up.
  HomeWorld w({}, std::nullopt);
  EXPECT_TRUE(w.find("Canvas/panelLoadingScreen")->activeSelf());
}

TEST(HomeScene, aTouchOnAMenuButtonIsAnInterfaceTouchAndOneOnTheMapIsNot) {
  HomeWorld w;
  engine::Vec2 button = w.find("Canvas/menu/btnBackpack")->worldRect().center();
  w.press(button);
  w.frames();
  EXPECT_TRUE(HomeScene::touchHittingUI);
  w.release(button);
  w.frames();
  EXPECT_TRUE(HomeScene::touchHittingUI) << "the flag keeps its value until the next touch";
  // A point taken to lie on the open map, clear of the menu buttons; if the layout puts something
  // there, this test has to move it.
  engine::Vec2 ground{540, 1100};
  w.press(ground);
  w.frames();
  EXPECT_FALSE(HomeScene::touchHittingUI);
  w.release(ground);
}

// One menu button's path in Home and the name of the scene it must open.
struct MenuCase {
  const char* button;
  const char* scene;
};

class HomeMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(HomeMenu, opensItsScreenOnTopOfTheMap) {
  HomeWorld w;
  engine::Vec2 at = w.find(GetParam().button)->worldRect().center();
  // Press and release are both sent before the next frame, so one frame handles the whole tap.
  w.press(at);
  w.release(at);
  w.frames();
  // Two scenes mean that Home is still loaded beneath the new one; a replaced map would leave one.
  ASSERT_EQ(w.engine.scenes().sceneCount(), 2u);
  EXPECT_EQ(w.engine.scenes().topScene()->name(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HomeMenu,
    ::testing::Values(MenuCase{"Canvas/menu/btnBackpack", "Inventory"}, MenuCase{"Canvas/menu/btnSkills", "Skills"},
                      MenuCase{"Canvas/menu/btnRewards", "Rewards"}, MenuCase{"Canvas/menu/btnArena", "GlobalArena"},
                      MenuCase{"Canvas/menu/btnAdventure", "Adventure"}, MenuCase{"Canvas/menu/btnShop", "GemShop"}),
    [](const auto& info) { return std::string(info.param.scene); });
