/*
 * Drives LockUtil in the UiWorld fixture: a general lock, which may show a waiting panel named
 * "lock" on the canvas, and a separate lock for the map. The tests count those panels among the
 * canvas children and tap a button below them to see whether input gets through. The locked flag
 * and the panel are separate pieces of static state, so either can need restoring without the
 * other.
 */
#include "UiWorld.h"
#include "ui/LockUtil.h"
#include "ui/PanelUtil.h"

using gloomward::LockUtil;

namespace {

class WaitingPanel : public UiWorld {
 protected:
  int waitingPanels() {
    int count = 0;
    for (auto& child : find("Canvas")->children())
      if (child->name() == "lock" && !child->destroyRequested()) ++count;
    return count;
  }
};

TEST_F(WaitingPanel, twoLocksShowOnePanelAndOneUnlockRemovesIt) {
  LockUtil::LockWithPanel();
  LockUtil::LockWithPanel();
  frames();
  EXPECT_EQ(waitingPanels(), 1);
  EXPECT_TRUE(LockUtil::locked);

  LockUtil::Unlock();
  frames();
  EXPECT_EQ(waitingPanels(), 0);
  EXPECT_FALSE(LockUtil::locked);
  EXPECT_FALSE(LockUtil::panel);
}

TEST_F(WaitingPanel, aLockWithoutPanelGetsThePanelFromTheNextLockWithPanel) {
  LockUtil::Lock();
  EXPECT_TRUE(LockUtil::locked);
  EXPECT_EQ(waitingPanels(), 0);

  // The flag is already set here, so whether to build a panel has to depend on the panel itself
  // and not on the flag.
  LockUtil::LockWithPanel();
  frames();
  EXPECT_EQ(waitingPanels(), 1);
}

TEST_F(WaitingPanel, stopsEveryTapUntilUnlocked) {
  LockUtil::LockWithPanel();
  tap("Canvas/btnBelow");
  EXPECT_EQ(tapsBelow, 0);

  LockUtil::Unlock();
  tap("Canvas/btnBelow");
  EXPECT_EQ(tapsBelow, 1);
}

TEST_F(WaitingPanel, aPanelGoneWithItsSceneDoesNotCountAsALock) {
  LockUtil::LockWithPanel();
  load("Home");  // a base-scene change takes the canvas and the panel with it
  EXPECT_TRUE(LockUtil::locked);
  // The flag survived the scene change but the panel did not. This call must notice that and build
  // a new one.
  LockUtil::LockWithPanel();
  frames();
  EXPECT_EQ(waitingPanels(), 1);
}

TEST_F(WaitingPanel, lockWithPanelTopLiftsTheWaitingPanelAbovePanelsOpenedAfterIt) {
  engine.templates().add("Prefabs/panels/ranking", [](engine::GameObject& root) {
    root.addComponent<engine::Image>(engine::Color{20, 20, 20, 255});
  });
  LockUtil::LockWithPanel();
  gloomward::PanelUtil::ShowPanelRanking();
  ASSERT_EQ(find("Canvas")->children().back()->name(), "ranking");

  // The existing panel moves behind "ranking" to the end of the child list. No second one is
  // added, so the count stays at 1.
  LockUtil::LockWithPanelTop();
  EXPECT_EQ(find("Canvas")->children().back()->name(), "lock");
  frames();
  EXPECT_EQ(waitingPanels(), 1);
}

TEST_F(WaitingPanel, theMapLockIsAFlagOfItsOwn) {
  // Locked twice but released once: the map lock is a flag and not a counter, and the general
  // Unlock in between leaves it set.
  LockUtil::LockMap();
  LockUtil::LockMap();
  EXPECT_FALSE(LockUtil::IsMapNotLocked());
  LockUtil::Unlock();
  EXPECT_FALSE(LockUtil::IsMapNotLocked());
  LockUtil::UnlockMap();
  EXPECT_TRUE(LockUtil::IsMapNotLocked());
}

}  // namespace
