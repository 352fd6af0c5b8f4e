/*
 * Checks the small parts of the battle screen apart from any fight: cooldown text and overlay, the
 * row of status icons and the floating text of an action. The overlay and the status panel are
 * each attached to the canvas of a fresh whole game, then driven by calls and engine frames. What
 * they show is read back from their labels, images and lists, so frames must run between a call
 * and the reading of what depends on time.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "BattleScreenWorld.h"
#include "engine/ui/Widgets.h"
#include "rules/battle/BattleAction.h"
#include "rules/battle/StatusType.h"
#include "scenes/battle/BattleEffects.h"
#include "scenes/battle/FighterStatusPanel.h"
#include "scenes/battle/SkillCooldownComponent.h"

namespace {

using gloomward::CooldownSeconds;
using gloomward::FighterStatusPanel;
using gloomward::SkillCooldownComponent;
using gloomward::StatusType;

// The value is rounded to the nearest tenth before zeros are dropped: 1.96 becomes 2.0 and shows
// "2", 0.06 becomes 0.1 and shows ".1". Whatever rounds to zero, such as 0.04, gives an empty
// text.
TEST(CooldownSeconds, writesTenthsWithoutLeadingZeroOrTrailingPointZero) {
  const std::pair<float, const char*> cases[] = {{2.0f, "2"},   {1.94f, "1.9"}, {1.96f, "2"},     {0.5f, ".5"},
                                                 {0.04f, ""},   {0.96f, "1"},   {12.34f, "12.3"}, {10.0f, "10"},
                                                 {0.06f, ".1"}, {0, ""}};
  for (auto [seconds, shown] : cases) EXPECT_EQ(CooldownSeconds(seconds), shown) << seconds;
}

// A cell's overlay on its own, fed frames of one length.
struct Overlay : WholeGame {
  SkillCooldownComponent& cooldown;
  // The base is built before the member, so the engine already exists when make hangs the cell on
  // its canvas.
  Overlay() : cooldown(make(engine)) {}
  static SkillCooldownComponent& make(engine::Engine& engine) {
    engine::GameObject& cell = engine.scenes().topScene()->findRoot("Canvas")->addChild("cell");
    cell.rect() = engine::RectTransform::at({0.5f, 0.5f}, {300, 300});
    return gloomward::addSkillCooldown(cell);
  }
};

// What is asked for and what is shown differ for cooldowns of zero or less, so both are given.
struct CooldownCase {
  float seconds;  // asked for
  float lasts;    // shown for
  float frame;
};

class CooldownOverlay : public ::testing::TestWithParam<CooldownCase> {};

TEST_P(CooldownOverlay, countsDownOnFrameTimeAndEndsWhenItsTimeHasPassed) {
  Overlay world;
  const auto [seconds, lasts, frame] = GetParam();
  world.cooldown.StartCooldown(seconds);
  EXPECT_TRUE(world.cooldown.Shown());
  EXPECT_FLOAT_EQ(world.cooldown.blackImage->fillAmount, 1);
  float passed = 0;
  float lastFill = 1;
  // Stops before the frame that would use up the time. With 2 s and frames of 0.25 s it makes
  // seven passes and ends at 1.75 s; the thousandth keeps summed float errors from deciding the
  // last pass.
  while (passed + frame < lasts - 1e-3f) {
    world.engine.frame(frame);
    passed += frame;
    ASSERT_TRUE(world.cooldown.Shown()) << "after " << passed << " s";
    EXPECT_LE(world.cooldown.blackImage->fillAmount, lastFill);
    lastFill = world.cooldown.blackImage->fillAmount;
    EXPECT_EQ(world.cooldown.lblSeconds->text, CooldownSeconds(lasts - passed)) << "after " << passed << " s";
  }
  // Crosses the end and goes a little beyond: from 1.75 s it runs frames to 2.0 and 2.25 s, by
  // which time the overlay must be gone.
  while (passed < lasts + 1e-3f) {
    world.engine.frame(frame);
    passed += frame;
  }
  EXPECT_FALSE(world.cooldown.Shown());
  EXPECT_EQ(world.cooldown.lblSeconds->text, "");
}

// The frame lengths show that the countdown follows time and not a number of frames. A request of
// 0 or -3 s still covers the cell for one second.
INSTANTIATE_TEST_SUITE_P(Frames, CooldownOverlay,
                         ::testing::Values(CooldownCase{2, 2, 1.0f / 60}, CooldownCase{2, 2, 0.25f},
                                           CooldownCase{2, 2, 0.5f}, CooldownCase{0, 1, 1.0f / 30},
                                           CooldownCase{-3, 1, 0.1f}));

TEST(CooldownOverlayBlock, coversTheCellForGoodWithoutText) {
  Overlay world;
  world.cooldown.StartCooldown(2);
  world.cooldown.Block();
  // Thirty seconds of frames, far beyond the two asked for, so a countdown still running under the
  // block would have ended.
  for (int i = 0; i < 300; ++i) world.engine.frame(0.1);
  EXPECT_TRUE(world.cooldown.Shown());
  EXPECT_FLOAT_EQ(world.cooldown.blackImage->fillAmount, 1);
  EXPECT_EQ(world.cooldown.lblSeconds->text, "");
}

// A status panel on its own.
struct Statuses : WholeGame {
  FighterStatusPanel& panel;
  Statuses() : panel(make()) {}
  FighterStatusPanel& make() {
    engine::GameObject& object = engine.scenes().topScene()->findRoot("Canvas")->addChild("status");
    object.rect() = engine::RectTransform::band(100, 120);
    return object.addComponent<FighterStatusPanel>();
  }
  // Runs the engine before reading, so additions and removals have had a frame to show in the row.
  std::vector<std::string> keys() {
    frames();
    std::vector<std::string> shown;
    for (auto* status : panel.Shown()) shown.push_back(status->id);
    return shown;
  }
};

TEST(StatusPanel, anIconTakesItsKeyPictureAndLocalisedName) {
  Statuses world;
  world.panel.AddStatus("burn-1", StatusType::BURNING);
  ASSERT_EQ(world.keys(), std::vector<std::string>{"burn-1"});
  auto* icon = world.panel.Shown()[0];
  EXPECT_EQ(icon->imageEffect->picture, "Skills/Status/burn");
  EXPECT_EQ(icon->effectDescription->text, "Burning");
  EXPECT_NE(world.engine.resources().picture(icon->imageEffect->picture), std::nullopt);
}

TEST(StatusPanel, everyNamedStatusHasAPictureAndALocalisedName) {
  Statuses world;
  for (const StatusType* type : StatusType::All()) {
    // A type without a name is skipped, as it has no picture or text of its own to look up. For
    // the others, getting the lookup key back counts as a missing translation.
    if (type->name.empty()) continue;
    EXPECT_NE(world.engine.resources().picture(type->img), std::nullopt) << type->id;
    EXPECT_NE(gloomward::MultilanguageRepository::GetValue("status_" + type->id), "status_" + type->id) << type->id;
  }
}

// One key may stand on several icons. Removing it takes them all, while a key that was never added
// changes nothing.
TEST(StatusPanel, removalTakesEveryIconOfItsKeyAndNothingElse) {
  Statuses world;
  world.panel.AddStatus("poison-a", StatusType::POISON);
  world.panel.AddStatus("stun-b", StatusType::STUN);
  world.panel.AddStatus("poison-a", StatusType::POISON);
  world.panel.RemoveStatus("never-added");
  EXPECT_EQ(world.keys(), (std::vector<std::string>{"poison-a", "stun-b", "poison-a"}));
  world.panel.RemoveStatus("poison-a");
  EXPECT_EQ(world.keys(), std::vector<std::string>{"stun-b"});
  EXPECT_EQ(world.panel.Shown()[0]->gameObject().rect().offsetMin.x, 0) << "the row closes up";
}

// The icon's id stays empty although "atk" was passed, so removing "atk" matches nothing and the
// icon remains.
TEST(StatusPanel, aTypeWithoutANameKeepsTheTemplatesLookAndNoKey) {
  Statuses world;
  world.panel.AddStatus("atk", StatusType::FindById(""));
  ASSERT_EQ(world.keys(), std::vector<std::string>{""});
  EXPECT_EQ(world.panel.Shown()[0]->imageEffect->picture, "");
  EXPECT_EQ(world.panel.Shown()[0]->effectDescription->text, "");
  world.panel.RemoveStatus("atk");
  EXPECT_EQ(world.keys().size(), 1u);
}

TEST(FloatingText, inEnglishIsTheActionsOwnTextForEveryShownType) {
  WholeGame world;
  for (const gloomward::ActionType* type : gloomward::ActionType::All()) {
    // Zero, a positive and a negative value, since the sign may change how the text is written.
    for (int value : {0, 7, -3}) {
      gloomward::BattleAction action(value, *type, "player");
      EXPECT_EQ(gloomward::FloatingText(action), action.valueString) << type->name << " " << value;
    }
  }
}

}  // namespace
