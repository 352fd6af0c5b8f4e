/*
 * Plays whole fights against a recording view and checks which events reach it and in what order.
 * A test shapes the fixture's fighters and skills first, since Begin() hands them to the battle;
 * from then on it works on battle->GetPlayer() and GetEnemy(). The fight moves on through
 * ExecuteSkill, which acts at once, or through clock frames, which let timers run. Lines in
 * view.shown start with the fighter who is hit, so "monster 5" is a blow by the player.
 */
#include <gtest/gtest.h>

#include "BattleWorld.h"

namespace gloomward {
namespace {

class BattleLoopTest : public BattleWorld {};

TEST_F(BattleLoopTest, whenBothTimersAreDueThePlayerStrikesFirstAndADeadEnemyDoesNothingMore) {
  player.attr.agi = 40;  // never misses
  // One life point, so that the player's first blow ends the fight.
  enemy.hp = 1;
  enemy.skillBuild.emplace_back(AddSkill("roar", "addStatus(p2, 'stun', 2, 0)"));
  Begin();
  // Fixes the share of the attack that becomes damage, so the blow is 10 * 0.5 = 5.
  battle->core()->Do("formula.DAMAGE_SHARE = 0.5", "share");
  // All three timers lie below the 0.1 s step, so they fall due in the same frame and only the
  // order of handling decides.
  battle->GetPlayer().timeLeftToAtk = battle->GetEnemy().timeLeftToAtk = 0.05f;
  battle->GetEnemy().timeLeftToSkill = 0.05f;
  Clock().Frame(0.1f);

  EXPECT_EQ(view.shown, std::vector<std::string>{"monster 5"});  // half of an attack of 10 against no defence
  EXPECT_EQ(view.ends, std::vector<std::string>{"monster3"});
  EXPECT_TRUE(view.enemySkills.empty());
  EXPECT_FALSE(battle->started());
}

TEST_F(BattleLoopTest, aDeathInTheMiddleOfAListHidesTheRestAndEndsTheFightOnce) {
  // The 1000 damage kills a monster of 100 life, and the heal stands behind it in the same list.
  // It would show as a second "monster" line if the list were handled to its end.
  player.skillBuild.emplace_back(
      AddSkill("doom", "hurt(p2, 1000, 'Magic')\npushAction({type = 'Heal', value = 5, targetId = p2.id})"));
  Begin();
  battle->ExecuteSkill(*battle->GetPlayer().skillBuild[0]);

  EXPECT_EQ(view.shown, std::vector<std::string>{"monster 1000"});
  EXPECT_EQ(view.ends, std::vector<std::string>{"monster3"});
  // Must hold before back() is called, which is undefined on an empty history.
  ASSERT_FALSE(battle->history().empty());
  EXPECT_EQ(*battle->history().back().type, ActionType::DEAD);
  EXPECT_EQ(battle->deadId(), "monster3");

  // Stopped: neither steps nor taps do anything now.
  const auto handled = battle->history().size();
  Run(5);
  battle->ExecuteSkill(*battle->GetPlayer().skillBuild[0]);
  EXPECT_EQ(battle->history().size(), handled);
  EXPECT_EQ(view.ends.size(), 1u);
}

TEST_F(BattleLoopTest, anEnemyWithoutSkillsNeverCastsHoweverLongItsSkillTimerRuns) {
  // Enough life for both to last the whole run; a death would stop the fight early and hide a late
  // cast. Life stays ten times the hp attribute, as in the fixture.
  player.attr.hp = enemy.attr.hp = 1000;
  player.hp = player.hpMax = enemy.hp = enemy.hpMax = 10000;
  Begin();
  Run(20);
  EXPECT_TRUE(view.enemySkills.empty());
  EXPECT_FALSE(view.shown.empty()) << "both fighters attack meanwhile";
}

TEST_F(BattleLoopTest, anEnemyWithSkillsCastsOneEveryFewSeconds) {
  player.attr.hp = enemy.attr.hp = 1000;
  player.hp = player.hpMax = enemy.hp = enemy.hpMax = 10000;
  enemy.skillBuild.emplace_back(AddSkill("spit", "damage(p1, p2, 1.0, 'poison')"));
  Begin();
  Run(10);
  // Casts come at about 3, 6 and 9 s; the fourth, at 12 s, lies outside the 10 s run.
  EXPECT_EQ(view.enemySkills.size(), 3u) << "every 3 s of fight time";
}

TEST_F(BattleLoopTest, aRefusedSkillOnlyLogsTheReason) {
  player.mana = 1;
  // Costs 4 mana with only 1 at hand. The cooldown of 5 and the limit of 2 uses are there so that
  // a refusal coming too late would leave a trace in the view.
  player.skillBuild.emplace_back(AddSkill("bolt", "damage(p1, p2, 1.0, 'fire')", 4, 5, 2));
  Begin();
  battle->ExecuteSkill(*battle->GetPlayer().skillBuild[0]);

  EXPECT_EQ(view.errors, std::vector<std::string>{"Not enough mana"});
  EXPECT_FLOAT_EQ(battle->GetPlayer().mana, 1);
  EXPECT_TRUE(view.cooldowns.empty());
  EXPECT_TRUE(view.usesShown.empty());
  EXPECT_EQ(battle->core()->CountUsesSkill("f1", "bolt"), 0);
  EXPECT_TRUE(view.shown.empty());
}

TEST_F(BattleLoopTest, usesAreCountedOnlyForALimitedSkillAndRunOut) {
  player.attr.hp = enemy.attr.hp = 1000;
  player.hp = player.hpMax = enemy.hp = enemy.hpMax = 10000;
  player.mana = 12;
  player.skillBuild.emplace_back(AddSkill("jab", "damage(p1, p2, 0.1, 'magic')"));
  player.skillBuild.emplace_back(AddSkill("twice", "damage(p1, p2, 0.1, 'magic')", 0, 0, 2));
  Begin();
  // No clock frame runs between the taps, so a cooldown of 0 does not hold back the next one. In
  // the third round "jab" still works, while "twice" has gone from 2 to 0 uses and is refused;
  // "jab" has no limit and reports no uses.
  for (int tap = 0; tap < 3; ++tap) {
    battle->ExecuteSkill(*battle->GetPlayer().skillBuild[0]);
    battle->ExecuteSkill(*battle->GetPlayer().skillBuild[1]);
  }
  EXPECT_EQ(view.cooldowns, (std::vector<std::string>{"jab", "twice", "jab", "twice", "jab"}));
  EXPECT_EQ(view.usesShown, (std::vector<std::string>{"twice=1", "twice=0"}));
  EXPECT_EQ(view.errors, std::vector<std::string>{"No uses left"});
}

TEST_F(BattleLoopTest, aSkillItsWeaponForbidsIsBlockedFromTheStartAndIgnored) {
  // The last argument keeps the skill out of the host's usable set.
  player.skillBuild.emplace_back(AddSkill("volley", "damage(p1, p2, 1.0, 'physical')", 0, 0, 0, false));
  // An empty skill slot, which the start of the fight has to pass over.
  player.skillBuild.emplace_back(std::nullopt);
  Begin();
  EXPECT_EQ(view.disabled, std::vector<std::string>{"volley"});
  battle->ExecuteSkill(*battle->GetPlayer().skillBuild[0]);
  EXPECT_TRUE(battle->history().empty());
  EXPECT_TRUE(view.cooldowns.empty());
}

TEST_F(BattleLoopTest, longFramesStillRunOneStepAFrameWithTheFixedStep) {
  player.attr.hp = enemy.attr.hp = 1000;
  player.hp = player.hpMax = enemy.hp = enemy.hpMax = 10000;
  Begin();
  // Ten frames of 0.35 s make 3.5 s, but each frame runs a single 0.1 s step. A clock that caught
  // up would run about 35 steps.
  for (int frame = 0; frame < 10; ++frame) Clock().Frame(0.35f);
  EXPECT_EQ(Clock().highSteps(), 10);
  EXPECT_FLOAT_EQ(Clock().fightSeconds(), 1.0f);
  // Mana grew by 10 steps of 0.1 s, not by 3.5 s.
  EXPECT_NEAR(battle->GetPlayer().mana, 6.0, 1e-4);
}

TEST_F(BattleLoopTest, aStunLongerThanACooldownBlocksTheSkillUntilItEndsThenItIsReady) {
  player.attr.hp = enemy.attr.hp = 1000;
  player.hp = player.hpMax = enemy.hp = enemy.hpMax = 10000;
  player.mana = 12;
  player.skillBuild.emplace_back(AddSkill("jab", "damage(p1, p2, 0.1, 'magic')", 0, 2));
  const Skill stun = AddSkill("bash", "addStatus(p2, 'stun', 4, 0)");
  Begin();
  battle->ExecuteSkill(*battle->GetPlayer().skillBuild[0]);
  // Cast as the enemy ("f2"), so p2 in the effect is the player. It goes straight to the core and
  // needs no place in the enemy's skill list.
  battle->core()->ExecuteSkill("f2", stun);
  ASSERT_TRUE(battle->GetPlayer().stun);

  // 3 s lies between the cooldown of 2 s and the stun of 4 s, so only the stun can be the reason
  // for the refusal.
  Run(3);  // the cooldown is over, the stun is not
  battle->ExecuteSkill(*battle->GetPlayer().skillBuild[0]);
  EXPECT_EQ(view.errors, std::vector<std::string>{"Stunned"});
  const auto playerHitsDuringStun = std::count_if(view.shown.begin(), view.shown.end(),
                                                  [](const std::string& line) { return line.starts_with("monster"); });
  EXPECT_EQ(playerHitsDuringStun, 1) << "only the skill before the stun";

  // Brings the total to 4.5 s, past the end of the stun. The skill then works at once, so its
  // cooldown ran on during the stun.
  Run(1.5f);
  EXPECT_FALSE(battle->GetPlayer().stun);
  battle->ExecuteSkill(*battle->GetPlayer().skillBuild[0]);
  EXPECT_EQ(view.cooldowns, (std::vector<std::string>{"jab", "jab"}));
}

TEST_F(BattleLoopTest, aScriptErrorStopsTheFightAndIsThrownOn) {
  player.skillBuild.emplace_back(AddSkill("broken", "undefinedFunction(p1)"));
  Begin();
  // The error goes two ways: to the caller as an exception and to the view as a log line that
  // names the skill.
  EXPECT_ANY_THROW(battle->ExecuteSkill(*battle->GetPlayer().skillBuild[0]));
  EXPECT_FALSE(battle->started());
  ASSERT_EQ(view.errors.size(), 1u);
  EXPECT_NE(view.errors[0].find("broken:"), std::string::npos) << view.errors[0];
}

TEST_F(BattleLoopTest, aSkillIdThatCouldChangeTheChunkIsRefusedBeforeAnyChunkRuns) {
  // Pasted into a quoted Lua string, this id would close the string and the call, set the player's
  // life to 0 and comment out the rest. Life still at 100 shows that none of it ran.
  player.skillBuild.emplace_back(AddSkill("x') f1.hp = 0 --", "damage(p1, p2, 1.0, 'magic')"));
  Begin();
  battle->ExecuteSkill(*battle->GetPlayer().skillBuild[0]);
  EXPECT_EQ(battle->GetPlayer().hp, 100);
  EXPECT_TRUE(battle->history().empty());
  ASSERT_EQ(view.errors.size(), 1u);
  EXPECT_NE(view.errors[0].find("refused"), std::string::npos);
  // Unlike a script error, a refused id leaves the fight running.
  EXPECT_TRUE(battle->started());
}

TEST_F(BattleLoopTest, aCharactersPassivesAreInsideItsAttributesAndNotAppliedAgainAMonstersAre) {
  Skill tough = AddSkill("tough", "p1.attr.def = p1.attr.def + 8");
  // Changes only this copy; the one AddSkill put into the host's catalogue keeps the type "a".
  tough.tp = "p";
  player.passive.push_back(tough);
  enemy.passive.push_back(tough);
  Begin();
  // Both fighters carry the same passive and start with 0 defence, so the 8 appears only where the
  // battle applied it.
  EXPECT_EQ(battle->GetPlayer().attr.def, 0);
  EXPECT_EQ(battle->GetEnemy().attr.def, 8);
}

TEST_F(BattleLoopTest, aPassiveRaisingMaximumLifeShowsOnTheFirstBars) {
  Skill vigour = AddSkill("vigour", "p1.hpMax = p1.hpMax + 50 p1.hp = p1.hpMax");
  vigour.tp = "p";
  enemy.passive.push_back(vigour);
  struct Bars : WatchingView {
    void UpdateMonsterHpUI(int hp, int hpMax) override { monster = {hp, hpMax}; }
    std::pair<int, int> monster;
  } bars;
  // A battle of its own, because the fixture's view does not record the bars. SetFighters alone
  // must apply the passive and then draw: 100 + 50 gives 150 of 150 before Start is called.
  Battle fight(bars, 1);
  fight.SetFighters(player, enemy);
  EXPECT_EQ(bars.monster, std::make_pair(150, 150));
}

}  // namespace
}  // namespace gloomward
