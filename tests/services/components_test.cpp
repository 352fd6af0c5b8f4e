/*
 * Runs three components in an engine scene: a gate that greys out widgets until a level is
 * reached, a label that shows the golden key count, and the level-up panel. A test hangs the
 * component under the Canvas, runs frames so that it can act, and then reads the widgets back,
 * with a character loaded first except in one gate test. The panel test also depends on
 * process-wide state, the stored inventory and the map lock, so its steps must stay in order.
 */
#include <gtest/gtest.h>
#include <string>

#include "CharWorld.h"
#include "components/DisableForLowLv.h"
#include "components/LuckCoinValueComponent.h"
#include "components/LvUpPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "repository/InventoryRepository.h"
#include "services/CharAmounts.h"
#include "ui/LockUtil.h"
#include "ui/PanelUtil.h"

using gloomward::PlayerChar;

namespace {

// The top scene must already have a Canvas root, since the lookup result is dereferenced directly.
engine::GameObject& canvasChild(engine::Engine& engine, const std::string& name) {
  return engine.scenes().topScene()->findRoot("Canvas")->addChild(name);
}

struct LowLvCase {
  const char* name;
  int32_t exp;
  int32_t minLv;
  bool locked;
};

void PrintTo(const LowLvCase& c, std::ostream* out) { *out << c.name; }

// The suite shares its name with the component, so the tests spell the component as
// gloomward::DisableForLowLv; the short name would mean this class.
class DisableForLowLv : public CharWorld, public ::testing::WithParamInterface<LowLvCase> {};

TEST_P(DisableForLowLv, greysOutWhatTheLevelHasNotReached) {
  PlayerChar character = hero();
  character.exp = GetParam().exp;
  load(character);
  engine::GameObject& root = canvasChild(engine, "blacksmith");
  auto& gate = root.addComponent<gloomward::DisableForLowLv>();
  gate.minLv = GetParam().minLv;
  gate.image = &root.addChild("img").addComponent<engine::Image>();
  gate.button = &root.addChild("btn").addComponent<engine::Button>();
  gate.hint = &root.addChild("hint").addComponent<engine::Label>();
  gate.hint->gameObject().setActive(!GetParam().locked);  // the opposite of what it must end as
  frames();

  const bool locked = GetParam().locked;
  EXPECT_EQ(gate.image->color.a, locked ? 128 : 255);
  EXPECT_EQ(gate.button->interactable, !locked);
  EXPECT_EQ(gate.hint->gameObject().activeSelf(), locked);
}

// Level 2 begins at 20 experience, so 19 and 20 test both sides of the limit, and a level equal to
// minLv already unlocks. With 111 the character is at level 3, still short of 10.
INSTANTIATE_TEST_SUITE_P(Levels, DisableForLowLv,
                         ::testing::Values(LowLvCase{"oneExperienceShortOfLevelTwo", 19, 2, true},
                                           LowLvCase{"exactlyLevelTwo", 20, 2, false},
                                           LowLvCase{"aboveTheLevel", 922, 3, false},
                                           LowLvCase{"levelOneNeedsNothing", 0, 1, false},
                                           LowLvCase{"farBelow", 111, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharWorld, lowLevelGateLeavesItsWidgetsAloneWithoutACharacter) {
  engine::GameObject& root = canvasChild(engine, "blacksmith");
  auto& gate = root.addComponent<gloomward::DisableForLowLv>();
  gate.minLv = 5;
  gate.button = &root.addChild("btn").addComponent<engine::Button>();
  frames();
  EXPECT_TRUE(gate.button->interactable);
}

TEST_F(CharWorld, goldenKeyLabelFollowsTheCharacter) {
  PlayerChar character = hero();
  character.luckcoin = 4;
  PlayerChar& loaded = load(character);
  engine::GameObject& root = canvasChild(engine, "gkeys");
  auto& label = root.addComponent<engine::Label>();
  root.addComponent<gloomward::LuckCoinValueComponent>();
  frames();
  EXPECT_EQ(label.text, "4");

  // Spending 30 keys pays one golden key per ten, so 4 becomes 7. No frame runs before the label
  // is read: the update has to happen during the call.
  gloomward::AddAmount(loaded, gloomward::Price(30, gloomward::KEYS), false);
  EXPECT_EQ(label.text, "7");

  root.destroy();
  frames();
  gloomward::AddLuckCoin(loaded, 1);  // must not reach the destroyed label
  EXPECT_EQ(loaded.luckcoin, 8);
}

TEST_F(CharWorld, theLevelUpPanelShowsTheLevelAndItsRewardButtonClosesItAndFreesTheMap) {
  gloomward::registerLvUpTemplate(engine.templates());
  PlayerChar character = hero();
  character.exp = 0;
  load(character);
  // A full backpack: the reward the button asks for is refused before any request.
  gloomward::Inventory full;
  for (int slot = 0; slot < 200; ++slot) full.slots.push_back({std::to_string(slot), {}});
  gloomward::InventoryRepository::StoreInventory(full);
  // The Ref turns false once the panel object is gone, which is how the close is checked below.
  engine::Ref<engine::GameObject> panel = gloomward::PanelUtil::ShowPanelLvUp();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(gloomward::LockUtil::mapLocked);
  frames();
  EXPECT_EQ(panel->find("panel/txtLevel")->getComponent<engine::Label>()->text, "You reached level 1");
  panel->getComponent<gloomward::LvUpPanel>()->rewardButton->press();
  frames();
  EXPECT_FALSE(panel);
  EXPECT_EQ(dialogTitle(), gloomward::MultilanguageRepository::GetValue("no_free_slots"));
  engine.scenes().topScene()->find("Canvas/new-dialog/dialog/btnGreen")->getComponent<engine::Button>()->press();
  frames();
  EXPECT_FALSE(gloomward::LockUtil::mapLocked);
  // The stored inventory does not belong to this test's objects; clearing it keeps the full
  // backpack from reaching later tests.
  gloomward::InventoryRepository::ClearInventory();
}

}  // namespace
