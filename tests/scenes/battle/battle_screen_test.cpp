/*
 * Plays fights on the real battle screen, with fighters set up by the test, and checks what the
 * player sees and what is recorded. A test changes the fighters first, then opens the screen,
 * which hands them to the fight, and after that drives it with frames, taps or direct calls to the
 * scene. Frame time feeds both the fight's steps of 0.1 s and the screen's own timers. Hooks and
 * settings held in static members outlive a single world, so tests that change them put them back.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "BattleScreenWorld.h"
#include "engine/core/Animator.h"
#include "rules/battle/Battle.h"
#include "rules/battle/FightRecord.h"
#include "scenes/battle/BattleEffects.h"
#include "ui/MusicSingleton.h"

namespace {

using gloomward::BattleScene;

// A fight's clock depends on how many frames there were as well as on their length, so each case
// gives both.
struct ClockCase {
  float frame;
  int frames;
  const char* shown;  // one high step a frame at most, 0.1 s of fight time each
};

class BattleClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(BattleClock, advancesATenthPerHighStepSoLongFramesRunItSlowerThanTheWallClock) {
  BattleScreenWorld world;
  world.open();
  for (int i = 0; i < GetParam().frames; ++i) world.engine.frame(GetParam().frame);
  EXPECT_EQ(world.text("timer"), GetParam().shown);
}

// Fifty frames of 0.5 s still make 50 steps, or 5 s of fight. A hundred frames of 0.05 s also make
// 50 steps, as two are needed for each. In the last case 650 steps are 65 s, which carries into
// the minutes.
INSTANTIATE_TEST_SUITE_P(Frames, BattleClock,
                         ::testing::Values(ClockCase{0.1f, 50, "00:05"},    // real time
                                           ClockCase{0.5f, 50, "00:05"},    // 25 s of frames, 5 s of fight
                                           ClockCase{0.05f, 100, "00:05"},  // a step every second frame
                                           ClockCase{0.1f, 650, "01:05"}));

TEST(BattleScreen, theManaBarShowsNothingUntilTheFirstHighStepThoughTheFighterStartsWithFive) {
  BattleScreenWorld world;
  BattleScene& screen = world.open();
  EXPECT_FLOAT_EQ(screen.battle()->GetPlayer().mana, 5);
  EXPECT_EQ(world.text("player/manaBar/numbers"), "0 / 12");
  // Even with the opening frame of 1/60 s this makes about 0.067 s, short of a step. The next 0.05
  // s brings it to about 0.117 s, and the step refreshes the bar.
  world.engine.frame(0.05);
  EXPECT_EQ(world.text("player/manaBar/numbers"), "0 / 12");
  world.engine.frame(0.05);
  EXPECT_EQ(world.text("player/manaBar/numbers"), "5 / 12");
  EXPECT_EQ(world.text("player/hpBar/numbers"), "100000 / 100000");
  EXPECT_EQ(world.text("monster/hpBar/numbers"), "100000 / 100000");
  EXPECT_EQ(world.text("monster/name"), "Rat");
  EXPECT_EQ(world.on("monsterFigure/monsterImage").getComponent<engine::Image>()->picture, "monster-imgs/rat");
}

TEST(BattleScreen, aCoolingCellTakesNoTapsUntilItsTwoSecondsOfRealTimeHavePassed) {
  BattleScreenWorld world;
  BattleScene& screen = world.open();
  const std::string cell = "panelBuild/slots/slot-build-1";
  world.tap(cell);
  ASSERT_EQ(screen.record().taps.size(), 1u);
  EXPECT_TRUE(world.shown(cell + "/cooldown"));

  // The cooldown is 2 s, so after 1.9 s the cell is still covered and the tap must leave the
  // record as it was. The further 0.2 s passes the end, and the next tap counts again.
  world.run(1.9f, 1.0f / 60);
  world.tap(cell);
  EXPECT_EQ(screen.record().taps.size(), 1u) << "the overlay takes the tap";
  world.run(0.2f, 1.0f / 60);
  EXPECT_FALSE(world.shown(cell + "/cooldown"));
  world.tap(cell);
  EXPECT_EQ(screen.record().taps.size(), 2u);
}

// The heal may be used once and has no cooldown. Its overlay would clear after one second by
// itself, so three seconds of frames tell the lasting block from a mere cooldown.
TEST(BattleScreen, aSkillWithoutUsesLeftStaysCoveredWithItsCountAtNone) {
  BattleScreenWorld world;
  BattleScene& screen = world.open();
  const std::string cell = "panelBuild/slots/slot-build-3";
  world.tap(cell);
  EXPECT_EQ(world.text(cell + "/uses"), "0");
  world.run(3, 0.1f);
  EXPECT_TRUE(world.shown(cell + "/cooldown")) << "a zero cooldown lasts a second, the block for good";
  EXPECT_EQ(world.text(cell + "/cooldown/seconds"), "");
  world.tap(cell);
  EXPECT_EQ(screen.record().taps.size(), 1u);
}

TEST(BattleScreen, aSkillTheHeroCannotUseIsCoveredFromTheStart) {
  BattleScreenWorld world;
  // Slot 2 is empty in the usual build. The skill has to be in place before the opening, which
  // stores the catalogue and provides the fighters.
  world.player.skillBuild[1] = BattleScreenWorld::skill("war-shield-bash", 3, 0, "damage(p1, p2, 1.0, 'physical')");
  world.player.skillBuild[1]->require = {"shield"};
  BattleScene& screen = world.open();
  EXPECT_TRUE(world.shown("panelBuild/slots/slot-build-2/cooldown"));
  world.tap("panelBuild/slots/slot-build-2");
  EXPECT_TRUE(screen.record().taps.empty());
}

// The screen drives the fight as the server's replay of its record does: same steps, same taps.
TEST(BattleScreen, theRecordOfTapsAndFramesReplaysToTheSameFight) {
  BattleScreenWorld world;
  // Stronger attacks than the usual 1 give the two histories more to differ in.
  world.player.attr.atk = world.enemy.attr.atk = 30;
  BattleScene& screen = world.open(42);
  // Lengths below and above the 0.1 s step, so that some frames make no step and others hold more
  // time than one step uses.
  const float frames[] = {0.016f, 0.033f, 0.12f, 0.07f, 0.26f};
  for (int i = 0; i < 120; ++i) {
    // Strikes fall on passes 3, 28, 53, 78 and 103. The 25 frames between them last about 2.5 s,
    // longer than the strike's cooldown of 2 s, so the cell is open again each time.
    if (i % 25 == 3) world.tap("panelBuild/slots/slot-build-1");
    if (i == 40) world.tap("panelBuild/slots/slot-build-3");
    world.engine.frame(frames[i % 5]);
  }
  ASSERT_GE(screen.record().taps.size(), 3u);
  // The replay draws nothing; it works from the fighters and the record, and must reach the same
  // history.
  gloomward::BattleView silent;
  auto replayed = gloomward::ReplayFight(world.player, world.enemy, screen.record(), silent);
  EXPECT_EQ(replayed, screen.battle()->history());
}

TEST(BattleScreen, everyHitFloatsItsTextInItsColourOnTheHitSideAndGoesAway) {
  BattleScreenWorld world;
  BattleScene& screen = world.open();
  gloomward::BattleAction critical(12, gloomward::ActionType::CRITICAL, "monster7");
  // The flag picks the side that is hit: true for the monster, false for the player.
  screen.ExecuteDamage(critical, true);
  screen.ExecuteDamage(gloomward::BattleAction(3, gloomward::ActionType::HEAL, "player"), false);
  world.frames();
  engine::GameObject& canvas = world.on("BattleCanvas");
  std::vector<engine::Label*> texts;
  // Hit bursts can be children of the same canvas, so children without a label are passed over.
  for (const auto& child : canvas.children())
    if (auto* label = child->getComponent<engine::Label>()) texts.push_back(label);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "12 Critical");
  EXPECT_EQ(texts[0]->style.color.r, 255);
  EXPECT_EQ(texts[0]->style.color.g, 153);
  EXPECT_EQ(texts[0]->style.color.b, 51);
  EXPECT_FLOAT_EQ(texts[0]->style.size, 50 * gloomward::TextDamageEffect::SIZE_SCALE);
  EXPECT_EQ(texts[1]->text, "+3");
  const float monsterSide = world.on("monsterFigure").worldRect().center().y;
  const float playerSide = world.on("player").worldRect().center().y;
  const auto y = [](engine::Label* label) { return label->gameObject().worldRect().center().y; };
  // Each text has to lie nearer to the figure that was hit than to the other, which leaves room
  // for its exact place and its movement.
  EXPECT_LT(std::abs(y(texts[0]) - monsterSide), std::abs(y(texts[0]) - playerSide));
  EXPECT_LT(std::abs(y(texts[1]) - playerSide), std::abs(y(texts[1]) - monsterSide));

  // A Ref turns null when its object is destroyed, whereas the plain label pointers would dangle
  // after the run and must not be used any more.
  engine::Ref<engine::GameObject> first = &texts[0]->gameObject();
  engine::Ref<engine::GameObject> second = &texts[1]->gameObject();
  world.run(1.5f, 0.1f);
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_EQ(second.get(), nullptr);
}

TEST(BattleScreen, noFloatingTextWhileAnotherScreenIsOnTop) {
  BattleScreenWorld world;
  BattleScene& screen = world.open();
  world.engine.scenes().load("Inventory", engine::LoadMode::Additive);
  world.frames();
  screen.ExecuteDamage(gloomward::BattleAction(5, gloomward::ActionType::REGULAR, "monster7"), true);
  world.frames();
  // Looked up through the screen's own scene, because the world's helpers search the topmost one,
  // which is now the inventory.
  EXPECT_TRUE(screen.gameObject().scene()->find("Canvas/BattleCanvas")->children().empty());
}

// Checked on both sides of the limit: still there after 1.4 s, gone after 1.6 s.
TEST(BattleScreen, theEnemysSkillBannerShowsForOneAndAHalfSeconds) {
  BattleScreenWorld world;
  BattleScene& screen = world.open();
  gloomward::Skill bite = *BattleScreenWorld::skill("bite", 0, 0, "");
  bite.tree = "oth";
  bite.nm.en = "Bite";
  screen.ShowEnemySkill(bite);
  EXPECT_TRUE(world.shown("skillUsed"));
  EXPECT_EQ(world.text("skillUsed/name"), "Bite");
  EXPECT_EQ(world.on("skillUsed/image").getComponent<engine::Image>()->picture, "Skills/bite");
  world.run(1.4f, 0.1f);
  EXPECT_TRUE(world.shown("skillUsed"));
  world.run(0.2f, 0.1f);
  EXPECT_FALSE(world.shown("skillUsed"));
}

class HurtMotion : public ::testing::TestWithParam<bool> {};

// The red flash and the attack play on separate animator layers, 1 and 0, so neither replaces the
// other. With the switch off, both layers stay empty and no burst is made.
TEST_P(HurtMotion, playsOnlyWhileTheAnimationsSwitchIsOn) {
  BattleScreenWorld world;
  gloomward::MusicSingleton::SetAnimationsEnable(GetParam());
  BattleScene& screen = world.open();
  screen.PlayMonsterBlood();
  screen.PlayMonsterAttack();
  const std::string expectRed = GetParam() ? "red" : "";
  const std::string expectAttack = GetParam() ? "attack" : "";
  EXPECT_EQ(screen.monsterAnimator->playing(1), expectRed);
  EXPECT_EQ(screen.monsterAnimator->playing(0), expectAttack);
  EXPECT_EQ(world.on("BattleCanvas").children().size(), GetParam() ? 1u : 0u) << "the hit burst";
  world.run(0.5f, 0.1f);
  EXPECT_EQ(screen.monsterAnimator->playing(1), "");
  EXPECT_EQ(world.on("monsterFigure").transform().localPosition.y, 0) << "back at rest";
  // The switch is set through a static call and not on this world, so it is turned on again for
  // the tests that follow.
  gloomward::MusicSingleton::SetAnimationsEnable(true);
}

INSTANTIATE_TEST_SUITE_P(Switch, HurtMotion, ::testing::Bool());

// With 1 hp the enemy falls early, and the rest of the five seconds goes on with a dead fighter,
// so a repeated call would be counted.
TEST(BattleScreen, theEndHookIsCalledOnceWithTheDeadFightersId) {
  BattleScreenWorld world;
  world.enemy.hp = 1;
  world.player.attr.atk = 50;
  int calls = 0;
  std::string dead;
  BattleScene::OnEnd = [&](const gloomward::BattleInfo&, const gloomward::FightRecord& record, const std::string& id) {
    ++calls;
    dead = id;
    EXPECT_FALSE(record.frames.empty());
  };
  world.open();
  world.run(5, 0.1f);
  // The hook holds references to locals of this test and must be gone before they are.
  BattleScene::OnEnd = nullptr;
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(dead, "monster7");
  EXPECT_FALSE(world.shown("end")) << "the hook shows what follows";
}

TEST(BattleScreen, withoutAnEndHookTheEndLineShows) {
  BattleScreenWorld world;
  // Has to follow the building of the world, or the hook would be set again.
  BattleScene::OnEnd = nullptr;  // the game's own, set with the scenes
  world.player.hp = 1;
  world.enemy.attr.atk = 50;
  world.open();
  world.run(5, 0.1f);
  ASSERT_TRUE(world.shown("end"));
  EXPECT_EQ(world.text("end/result"), "Defeat. Rat won the fight.");
}

TEST(BattleScreen, hitBurstsLandWithinTheirSpreadAroundTheMonster) {
  BattleScreenWorld world;
  BattleScene& screen = world.open();
  const engine::Vec2 centre = world.on("monsterFigure/hitEffect").worldRect().center();
  // The offset at its largest, in canvas units; the checks allow one unit more for rounding.
  const float reach = gloomward::HitEffect::SPREAD * gloomward::HitEffect::UNIT;
  std::vector<float> xs;
  for (int i = 0; i < 40; ++i) {
    engine::GameObject* burst = screen.monsterHitEffect->Play();
    ASSERT_NE(burst, nullptr);
    world.frames();
    const engine::Vec2 at = burst->worldRect().center();
    EXPECT_LE(std::abs(at.x - centre.x), reach + 1);
    EXPECT_LE(std::abs(at.y - centre.y), reach + 1);
    xs.push_back(at.x);
  }
  // Guards against bursts that all land on one spot. They may spread over twice the reach, and
  // forty of them must cover more than a quarter of that width.
  EXPECT_GT(*std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end()), reach / 2);
}

// The scene is loaded by hand, because the world's open() throws when no fight has started. The
// exception from the fighters' maker must end up in the log and in a dialog, with no battle left
// behind.
TEST(BattleScreen, fightersThatCannotBeBuiltEndTheOpeningWithTheErrorDialog) {
  BattleScreenWorld world;
  world.engine.scenes().load("Home", engine::LoadMode::Single);
  world.frames();
  gloomward::MonsterBattle monster;
  BattleScene::SetEnemy(monster, 1, 3);
  BattleScene::MakeFighters = [](const gloomward::BattleInfo&) -> BattleScene::Fighters {
    throw std::runtime_error("Text not found location=LUA/fighter");
  };
  world.engine.scenes().load("Battle", engine::LoadMode::Additive);
  world.frames(3);
  EXPECT_EQ(world.screen().battle(), nullptr);
  EXPECT_EQ(world.text("new-dialog/dialog/title"), "The fight stopped");
  EXPECT_TRUE(world.loggedContaining("Text not found location=LUA/fighter"));
}

// No enemy is set here, and each earlier world cleared its fight when it was destroyed, so the
// scene finds nothing to start.
TEST(BattleScreen, withoutAFightTheConnectionDialogShowsAndNothingFights) {
  BattleScreenWorld world;
  world.engine.scenes().load("Home", engine::LoadMode::Single);
  world.frames();
  world.engine.scenes().load("Battle", engine::LoadMode::Additive);
  world.frames(2);
  EXPECT_EQ(world.screen().battle(), nullptr);
  EXPECT_NE(world.engine.findObject("new-dialog"), nullptr);
}

}  // namespace
