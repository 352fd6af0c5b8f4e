/*
 * Runs the shipped skills and monsters through the real core scripts, using a recording host in
 * place of the game. Each skill becomes a test case of its own: a passive must change the
 * attributes, and an active one must show an effect and later leave no status or changed attribute
 * behind. A separate test lets the monsters fight at the five difficulties and counts their casts.
 * The content is loaded once and shared by the case list and the tests.
 */
#include <gtest/gtest.h>

#include "RecordingLuaHost.h"
#include "rules/battle/Battle.h"
#include "rules/battle/Fighters.h"
#include "rules/lua/LuaPassiveSkills.h"
#include "tools/sim/SimContent.h"

namespace gloomward {

// GoogleTest finds this by argument lookup, so it has to live in the namespace of Skill. Failures
// then name the skill by its id.
void PrintTo(const Skill& skill, std::ostream* out) { *out << skill.id; }

namespace {

// Every skill the server ships, the players' and the monsters', run through the core scripts.
class ShippedEffects : public ::testing::TestWithParam<Skill> {
 public:
  // Public because shippedSkills() and the monster test call it from outside the fixture.
  static const sim::SimContent& Content() {
    static const sim::SimContent content = sim::SimContent::Load(GLOOMWARD_CONTENT_DIR);
    return content;
  }

 protected:
  void SetUp() override {
    for (const Skill& skill : Content().skills) {
      host.skills.push_back(skill);
      host.usable.insert(skill.id);
    }
  }
  void TearDown() override { LuaHost::install(nullptr); }

  RecordingLuaHost& host = RecordingLuaHost::Install();
};

std::vector<Skill> shippedSkills() { return ShippedEffects::Content().skills; }

// Starts at full life, which GetLife derives from the attributes; `hp` is the attribute, not the
// hit points.
FighterVO fighter(const std::string& id, int hp) {
  FighterVO f;
  f.id = id;
  f.attr = Attr(hp, 30, 10, 10, 5, 5, 10);
  f.hp = f.hpMax = f.attr.GetLife();
  return f;
}

TEST_P(ShippedEffects, runsThroughTheScriptsAndEveryStatusEndsUndoingItsChange) {
  const Skill& skill = GetParam();
  if (skill.tp == "p") {
    Attr attr(10, 30, 10, 10, 5, 5, 10);
    const Attr before = attr;
    // The passives work on `attr` itself, hence the copy taken before.
    LuaPassiveSkills passives(attr);
    passives.ExecuteSkill(skill);
    EXPECT_NE(attr, before) << skill.id << " changes nothing";
    return;
  }
  BattleView view;
  for (const char* caster : {"f1", "f2"}) {
    Battle battle(view, 3);
    battle.SetFighters(fighter("player", 1000), fighter("monster9", 1000));
    // Copies, taken after SetFighters and before the cast, to compare with once the effects have
    // run out.
    const FighterVO start[] = {battle.GetPlayer(), battle.GetEnemy()};
    const auto actions = battle.core()->ExecuteSkill(caster, skill);
    // A skill that only moves mana may return no actions, so mana counts as a visible effect too.
    const bool manaChanged = battle.GetPlayer().mana != start[0].mana || battle.GetEnemy().mana != start[1].mana;
    EXPECT_TRUE(!actions.empty() || manaChanged) << skill.id << " does nothing to be seen";
    // 60 steps of 0.5 advance the scheduler by 30, within which every status has to end.
    for (int step = 0; step < 60; ++step) battle.core()->ProcessScheduler(0.5);
    for (const FighterVO* f : {&battle.GetPlayer(), &battle.GetEnemy()}) {
      // The comparison gives 0 for the player and 1 for the enemy, matching the order of `start`.
      // Hit points are not compared, since damage is meant to last.
      const FighterVO& was = start[f == &battle.GetEnemy()];
      EXPECT_TRUE(f->status.empty()) << skill.id;
      EXPECT_FALSE(f->stun || f->silence) << skill.id;
      EXPECT_EQ(f->attr.atk, was.attr.atk) << skill.id;
      EXPECT_EQ(f->attr.def, was.attr.def) << skill.id;
      EXPECT_EQ(f->attr.dodge, was.attr.dodge) << skill.id;
      EXPECT_EQ(f->attr.magicRes, was.attr.magicRes) << skill.id;
      // Undoing a floating-point change may not restore the exact value, so a small tolerance is
      // allowed.
      EXPECT_NEAR(f->attackDelay, was.attackDelay, 1e-5) << skill.id;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EverySkill, ShippedEffects, ::testing::ValuesIn(shippedSkills()),
                         [](const ::testing::TestParamInfo<Skill>& info) {
                           std::string name;
                           // Test names allow no punctuation, so "fire-ball" would become
                           // "fire_ball". Ids that differ only in punctuation would collide. The
                           // cast is needed because isalnum is undefined for negative values.
                           for (char c : info.param.id) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(ShippedMonsters, everyKindFightsWithItsSkillsAtEveryDifficulty) {
  RecordingLuaHost& host = RecordingLuaHost::Install();
  for (const Skill& skill : ShippedEffects::Content().skills) host.skills.push_back(skill);
  const auto find = [&](const std::string& id) { return ShippedEffects::Content().FindSkill(id); };
  struct Casts : BattleView {
    void ShowEnemySkill(const Skill&) override { ++count; }
    int count = 0;
  };
  for (const auto& monster : ShippedEffects::Content().monsters) {
    for (int difficulty = 1; difficulty <= 5; ++difficulty) {
      Casts view;
      Battle battle(view, 11);
      FighterVO enemy = CreateMonsterVO(PowerUpMonster(monster, difficulty), find);
      // Counted on the unscaled monster: powering up must not change its build.
      EXPECT_EQ(enemy.skillBuild.size(), MonsterSkills(monster, find).size()) << monster.name;
      // Large enough to outlast a monster at ten times its strength.
      FighterVO player = fighter("player", 100000);
      player.attr.atk = 0;  // the monster lives on to cast
      battle.SetFighters(player, enemy);
      battle.Start();
      for (int step = 0; step < 100 && battle.started(); ++step) {
        battle.BattleLoop(true, 0.1f);
        // Every fifth step makes up the same time for the other value of the flag: 100 x 0.1 and
        // 20 x 0.5 are both 10.
        if (step % 5 == 4) battle.BattleLoop(false, 0.5f);
      }
      EXPECT_TRUE(battle.started()) << monster.name << " at " << difficulty;
      // A monster without active skills has nothing to cast; any other must manage three casts in
      // that time.
      EXPECT_GE(view.count, enemy.skillBuild.empty() ? 0 : 3) << monster.name << " at " << difficulty;
    }
  }
  LuaHost::install(nullptr);
}

}  // namespace
}  // namespace gloomward
