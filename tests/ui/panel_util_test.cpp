/*
 * Checks the helpers that put panels over a screen, and the small components that panels are built
 * from. The first fixture registers simple templates under the paths the helpers look up, so a
 * panel can be opened without the game's own layouts; a helper whose template is left out shows
 * the failure path. The tests then look at where the panel was attached, what its labels say and
 * whether the map is locked. The second fixture builds a two-tab bar by hand and records the
 * events it raises, and the last test hides, shows and removes a closable panel.
 */
#include "UiWorld.h"
#include "engine/ui/Label.h"
#include "ui/EventManager.h"
#include "ui/GameSession.h"
#include "ui/LockUtil.h"
#include "ui/PanelCharDetails.h"
#include "ui/PanelClosable.h"
#include "ui/PanelTabs.h"
#include "ui/PanelUtil.h"

using gloomward::LockUtil;
using gloomward::PanelUtil;

namespace {

// The order matters: it follows the order in which the chances are passed, so the first line
// belongs to "poor".
const char* const DROP_LABELS[] = {"poor", "common", "rare", "epic", "legendary", "blood", "celestial"};

class Panels : public UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    engine.templates().add("Prefabs/panels/ranking", [](engine::GameObject& root) {
      root.addComponent<engine::Image>(engine::Color{20, 20, 20, 255});
    });
    engine.templates().add("Prefabs/panels/dropChance", [](engine::GameObject& root) {
      // Each label starts as "-", so a label that was not filled can be told from one that was.
      for (const char* name : DROP_LABELS) root.addChild(name).addComponent<engine::Label>("-");
    });
    engine.templates().add("Prefabs/panels/char-details", [](engine::GameObject& root) {
      auto& label = root.addChild("text").addComponent<engine::Label>();
      // The component holds a plain pointer to the label, which belongs to the child object and
      // lives as long as the panel does.
      root.addComponent<gloomward::PanelCharDetails>().details = &label;
    });
  }

  std::string label(engine::GameObject* panel, const std::string& name) {
    return panel->findChild(name)->getComponent<engine::Label>()->text;
  }
};

TEST_F(Panels, theRankingPanelLocksTheMapAndTheDropChancePanelDoesNot) {
  // Opened first, while nothing else holds a lock, so the check below speaks for this panel alone.
  engine::GameObject* drop = PanelUtil::ShowPanelDropChance({"50%"});
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(LockUtil::IsMapNotLocked());

  engine::GameObject* ranking = PanelUtil::ShowPanelRanking();
  ASSERT_NE(ranking, nullptr);
  EXPECT_FALSE(LockUtil::IsMapNotLocked());
  EXPECT_EQ(ranking->parent(), find("Canvas"));
  // The panel has to be the last child, after everything the screen had already put on its canvas.
  EXPECT_EQ(find("Canvas")->children().back().get(), ranking);
}

TEST_F(Panels, thePanelCoversEveryOpenScreen) {
  load("Inventory", engine::LoadMode::Additive);
  engine::GameObject* ranking = PanelUtil::ShowPanelRanking();
  ASSERT_NE(ranking, nullptr);
  // With two scenes open, the panel must join the one on top. Attached to the scene below, it
  // would leave the Inventory screen uncovered.
  EXPECT_EQ(ranking->scene()->name(), "Inventory");
  tap("Canvas/btnBelow");
  EXPECT_EQ(tapsBelow, 0);
}

TEST_F(Panels, dropChancesFillTheLabelsInOrderUpToTheFirstMissingLine) {
  // Three lines for seven labels: the first three are filled and the other four keep their "-".
  engine::GameObject* panel = PanelUtil::ShowPanelDropChance({"60%", "25%", "10%"});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(label(panel, "poor"), "60%");
  EXPECT_EQ(label(panel, "common"), "25%");
  EXPECT_EQ(label(panel, "rare"), "10%");
  EXPECT_EQ(label(panel, "epic"), "-");
  EXPECT_EQ(label(panel, "celestial"), "-");
}

TEST_F(Panels, aPanelWithoutTemplateIsLoggedAndTakesNoLock) {
  // The fixture registers no template for this panel, so the helper must return null and log the
  // path it looked for. A lock taken anyway would have no panel to release it.
  EXPECT_EQ(PanelUtil::ShowPanelFriends(), nullptr);
  EXPECT_TRUE(LockUtil::IsMapNotLocked());
  EXPECT_TRUE(
      logged("Panel not found location=Prefabs/panels/friends (register its template with engine::Templates::add)"));
}

TEST_F(Panels, charDetailsShowTheText) {
  engine::GameObject* panel = PanelUtil::ShowCharDetails("ATK 120");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(label(panel, "text"), "ATK 120");
  EXPECT_FALSE(LockUtil::IsMapNotLocked());
}

// Two tabs with their buttons and contents, as a screen lays them out.
class Tabs : public UiWorld {
 protected:
  // These point into the scene, which owns the objects; the fixture only borrows them.
  gloomward::PanelTabs* tabs = nullptr;
  engine::Image* tab1 = nullptr;
  engine::Image* tab2 = nullptr;
  engine::GameObject* panel1 = nullptr;
  engine::GameObject* panel2 = nullptr;
  std::vector<int> clicked;

  void SetUp() override {
    UiWorld::SetUp();
    engine::GameObject& bar = find("Canvas")->addChild("tabs");
    tabs = &bar.addComponent<gloomward::PanelTabs>();
    for (int n : {1, 2}) {
      engine::GameObject& tab = bar.addChild("tab" + std::to_string(n));
      // The tabs are placed at -200 and 200, far enough apart that a tap reaches just one of them.
      tab.rect() = engine::RectTransform::at({0.5f, 0}, {200, 100}, {n == 1 ? -200.0f : 200.0f, 100});
      (n == 1 ? tab1 : tab2) = &tab.addComponent<engine::Image>();
      // The number is captured by value, because the loop variable is gone by the time the button
      // is tapped.
      tab.addComponent<engine::Button>().addListener([this, n] { tabs->TabClick(n); });
      (n == 1 ? panel1 : panel2) = &bar.addChild("panel" + std::to_string(n));
    }
    tabs->tab1 = tab1;
    tabs->tab2 = tab2;
    tabs->panel1 = panel1;
    tabs->panel2 = panel2;
    // Listening starts before the first frames, so an event raised while the bar starts would be
    // recorded as well. The first test relies on this when it expects an empty list.
    gloomward::EventManager::StartListening(gloomward::EventManager::TAB_CLICKED, this, "test", [this] {
      auto* index = gloomward::GameSession::getObjectAs<std::int32_t>(gloomward::GameSession::TAB_CLICKED_INDEX);
      // Records -1 when the event comes without an index, so the comparison fails instead of
      // reading through a null pointer.
      clicked.push_back(index ? *index : -1);
    });
    frames();
  }
  void TearDown() override {
    // The listener captures the fixture, so it has to be removed while the fixture still exists,
    // with the same event, owner and key it was added with.
    gloomward::EventManager::StopListening(gloomward::EventManager::TAB_CLICKED, this, "test");
    UiWorld::TearDown();
  }
};

TEST_F(Tabs, theFirstTabIsChosenWhenTheBarStarts) {
  EXPECT_TRUE(panel1->activeSelf());
  EXPECT_FALSE(panel2->activeSelf());
  EXPECT_EQ(tab1->color, gloomward::PanelTabs::enabledColor);
  EXPECT_EQ(tab2->color, gloomward::PanelTabs::disabledColor);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(Tabs, aTappedTabShowsItsContentsAndAnnouncesItsNumber) {
  tap("Canvas/tabs/tab2");
  EXPECT_FALSE(panel1->activeSelf());
  EXPECT_TRUE(panel2->activeSelf());
  EXPECT_EQ(tab1->color, gloomward::PanelTabs::disabledColor);
  EXPECT_EQ(tab2->color, gloomward::PanelTabs::enabledColor);
  tap("Canvas/tabs/tab1");
  // Both taps are compared at once, which checks their order and that neither was announced twice.
  EXPECT_EQ(clicked, (std::vector<int>{2, 1}));
  EXPECT_TRUE(panel1->activeSelf());
}

TEST_F(UiWorld, aClosablePanelHidesShowsAndRemovesItself) {
  engine::GameObject& holder = find("Canvas")->addChild("holder");
  engine::GameObject& contents = holder.addChild("contents");
  // The component sits on the holder and controls the contents below it, so hiding the contents
  // leaves the component's own object active.
  auto& closable = holder.addComponent<gloomward::PanelClosable>();
  closable.panel = &contents;
  closable.ClosePanel();
  EXPECT_FALSE(contents.activeSelf());
  closable.ShowPanel();
  EXPECT_TRUE(contents.activeSelf());
  closable.DestroyPanel();
  // The removal is checked only after frames have run, and it takes the holder away, not just the
  // contents.
  frames();
  EXPECT_EQ(find("Canvas/holder"), nullptr);
}

}  // namespace
