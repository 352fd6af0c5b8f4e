#include <functional>
#include <gtest/gtest.h>

#include "BootWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "scenes/home/HomeScene.h"
#include "ui/LockUtil.h"

using namespace gloomward;

namespace {

struct HomeWorld : BootWorld {
  explicit HomeWorld(const std::function<void()>& beforeHome = {}) {
    if (beforeHome) beforeHome();
    for (const char* name : {"Inventory", "Skills", "Rewards", "GlobalArena", "Adventure", "GemShop"})
      engine.scenes().registerScene(name, [](engine::Scene& s) { s.createRoot("screen"); });
    engine.scenes().registerScene("Home", buildHomeScene);
    engine.scenes().load("Home", engine::LoadMode::Single);
    frames(3);
  }
  engine::GameObject* find(const char* path) { return engine.scenes().findScene("Home")->find(path); }
  void press(engine::Vec2 at) { engine.input().pointerDown(at); }
  void release(engine::Vec2 at) { engine.input().pointerUp(at); }
};

}  // namespace

TEST(HomeScene, opensWithTheLocksReleasedAndTheLoadingCoverGone) {
  HomeWorld w([] {
    LockUtil::LockWithPanel();
    LockUtil::LockMap();
  });
  EXPECT_FALSE(LockUtil::locked);
  EXPECT_FALSE(LockUtil::mapLocked);
  EXPECT_FALSE(w.find("Canvas/panelLoadingScreen")->activeSelf());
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
  engine::Vec2 ground{540, 1100};
  w.press(ground);
  w.frames();
  EXPECT_FALSE(HomeScene::touchHittingUI);
  w.release(ground);
}

struct MenuCase {
  const char* button;
  const char* scene;
};

class HomeMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(HomeMenu, opensItsScreenOnTopOfTheMap) {
  HomeWorld w;
  engine::Vec2 at = w.find(GetParam().button)->worldRect().center();
  w.press(at);
  w.release(at);
  w.frames();
  ASSERT_EQ(w.engine.scenes().sceneCount(), 2u);
  EXPECT_EQ(w.engine.scenes().topScene()->name(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HomeMenu,
    ::testing::Values(MenuCase{"Canvas/menu/btnBackpack", "Inventory"}, MenuCase{"Canvas/menu/btnSkills", "Skills"},
                      MenuCase{"Canvas/menu/btnRewards", "Rewards"}, MenuCase{"Canvas/menu/btnArena", "GlobalArena"},
                      MenuCase{"Canvas/menu/btnAdventure", "Adventure"}, MenuCase{"Canvas/menu/btnShop", "GemShop"}),
    [](const auto& info) { return std::string(info.param.scene); });
