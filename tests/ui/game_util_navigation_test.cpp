/*
 * Checks how GameUtil moves between scenes: back to the home scene, on to the dungeon, and which
 * scene and canvas count as the top one. Each test starts from a loaded "Home" scene with both
 * locks released, and may stack registered screens on it additively. The tests run frames after a
 * navigation call and only then look at the result. The number of home builds and the two lock
 * flags tell apart navigation calls that end on the same scene.
 */
#include <gtest/gtest.h>

#include "../engine/TestScene.h"
#include "engine/ui/Canvas.h"
#include "ui/GameSession.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"

using engine::LoadMode;
using engine::Scene;
using gloomward::GameSession;
using gloomward::GameUtil;
using gloomward::LockUtil;

namespace {

// A home scene with a canvas, the screens that open on top of it, and no locks held.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The locks are static and shared by the whole process, so they are released both before and
    // after each test. A lock left behind would otherwise decide the checks of a later test.
    LockUtil::Unlock();
    LockUtil::UnlockMap();
    for (const char* name : {"Inventory", "Dungeon", "Battle"})
      t.engine.scenes().registerScene(name, [](Scene& s) { engine::createCanvas(s); });
    t.open("Home", [this](Scene& s) {
      // Tells a home scene that was built again (2) from one that stayed loaded under a closed
      // screen (1).
      ++homeBuilds;
      engine::createCanvas(s);
    });
  }
  void TearDown() override {
    LockUtil::Unlock();
    LockUtil::UnlockMap();
  }
  void openOnTop(const std::string& name) {
    t.engine.scenes().load(name, LoadMode::Additive);
    t.frames();
  }
  void lockBoth() {
    LockUtil::Lock();
    LockUtil::LockMap();
  }
  bool bothReleased() const { return !LockUtil::locked && LockUtil::IsMapNotLocked(); }

  TestEngine t;
  int homeBuilds = 0;
};

}  // namespace

TEST_F(Navigation, goHomeWithTheHomeSceneAloneLoadsItAgain) {
  GameUtil::GoHome();
  t.frames();
  // The first build comes from SetUp and the second from GoHome, which had no screen on top to
  // close.
  EXPECT_EQ(homeBuilds, 2);
  EXPECT_EQ(t.engine.scenes().sceneCount(), 1u);
  EXPECT_EQ(GameUtil::GetTopSceneName(), "Home");
}

TEST_F(Navigation, goHomeClosesTheScreenOnTopAndReleasesBothLocks) {
  openOnTop("Inventory");
  lockBoth();
  GameUtil::GoHome();
  t.frames();
  EXPECT_EQ(homeBuilds, 1) << "the map stays as it was";
  EXPECT_EQ(GameUtil::GetTopSceneName(), "Home");
  EXPECT_TRUE(bothReleased());
}

TEST_F(Navigation, goHomeWithoutUnlockKeepsTheLocks) {
  openOnTop("Inventory");
  lockBoth();
  GameUtil::GoHomeWithoutUnlock();
  t.frames();
  EXPECT_EQ(GameUtil::GetTopSceneName(), "Home");
  // The flags are checked one by one, because bothReleased() would also be false if just one of
  // the locks had been kept.
  EXPECT_TRUE(LockUtil::locked);
  EXPECT_FALSE(LockUtil::IsMapNotLocked());
}

TEST_F(Navigation, goHomeOrDungeonFollowsTheBattleType) {
  openOnTop("Battle");
  EXPECT_TRUE(GameUtil::IsTopSceneBattle());
  // The session value picks the destination: "dungeon" leads to the Dungeon scene, "monster" back
  // to Home.
  GameSession::save("battle-type", "dungeon");
  GameUtil::GoHomeOrDungeon();
  t.frames();
  EXPECT_EQ(t.engine.scenes().sceneCount(), 1u) << "the dungeon is loaded alone";
  EXPECT_EQ(GameUtil::GetTopSceneName(), "Dungeon");

  // The first half left the dungeon as the sole scene, so a home scene has to be opened again
  // beneath the second battle. This builder does not count into homeBuilds.
  t.open("Home", [](Scene& s) { engine::createCanvas(s); });
  openOnTop("Battle");
  GameSession::save("battle-type", "monster");
  GameUtil::GoHomeOrDungeon();
  t.frames();
  EXPECT_EQ(GameUtil::GetTopSceneName(), "Home");
  EXPECT_FALSE(GameUtil::IsTopSceneBattle());
}

TEST_F(Navigation, theTopCanvasIsTheOneOfTheScreenOpenedLast) {
  engine::GameObject* homeCanvas = GameUtil::GetTopCanvas();
  ASSERT_NE(homeCanvas, nullptr);
  EXPECT_EQ(homeCanvas->scene()->name(), "Home");
  EXPECT_EQ(GameUtil::GetCanvas(), homeCanvas);

  openOnTop("Inventory");
  ASSERT_NE(GameUtil::GetTopCanvas(), nullptr);
  EXPECT_EQ(GameUtil::GetTopCanvas()->scene()->name(), "Inventory");
  EXPECT_EQ(GameUtil::GetCanvas(), homeCanvas) << "GetCanvas is the first object named Canvas";
}
