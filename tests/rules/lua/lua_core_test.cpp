/*
 * Checks that `LuaCore` lets scripts work directly on the client's two fighters, `f1` for the
 * player and `f2` for the enemy, and hands results back through typed readers. The chunks run in
 * one test share an interpreter, so timers and the battle stack set by one are seen by the next.
 * The last test needs the host to be absent and therefore does without the fixture.
 */
#include <gtest/gtest.h>
#include <string>

#include "TwoFighters.h"
#include "rules/lua/LuaCore.h"
#include "rules/lua/LuaError.h"

namespace gloomward {
namespace {

class LuaCoreTest : public TwoFighters {
 protected:
  void SetUp() override {
    TwoFighters::SetUp();
    player.attr.atk = 30;
    // Few enough points that a single hit of 30 kills.
    enemy.hp = enemy.hpMax = 5;
  }
};

TEST_F(LuaCoreTest, scriptsWriteThroughToTheClientFighters) {
  LuaCore core(player, enemy);
  core.Do("f1.mana = 7.5 f2.stun = true f2.name = 'Ghoul' f1.attr.def = 4", "writes");
  EXPECT_FLOAT_EQ(player.mana, 7.5f);
  EXPECT_TRUE(enemy.stun);
  EXPECT_EQ(enemy.name, "Ghoul");
  EXPECT_EQ(player.attr.def, 4);

  enemy.hp = 3;  // and scripts see the client's changes
  EXPECT_EQ(core.DoDouble("return f2.hp", "hp"), 3);
  EXPECT_EQ(core.DoString("return f2.id", "id"), "monster7");
}

TEST_F(LuaCoreTest, typedReadersFollowLuaTruthAndRefuseNonNumbers) {
  LuaCore core(player, enemy);
  EXPECT_FALSE(core.DoBool("return nil", "b"));
  EXPECT_FALSE(core.DoBool("return false", "b"));
  // In Lua only nil and false count as false, so 0 is true, unlike in C++.
  EXPECT_TRUE(core.DoBool("return 0", "b"));
  // Text that reads as a number is converted, while a table is refused below.
  EXPECT_EQ(core.DoDouble("return '2.5'", "d"), 2.5);
  EXPECT_THROW(core.DoDouble("return {}", "not-a-number"), LuaError);
  EXPECT_NE(host.lines.find("ERROR not-a-number: expected a number as the result, got table"), std::string::npos);
}

TEST_F(LuaCoreTest, theCoreRulesKeepTimersAndReportADeathOnce) {
  LuaCore core(player, enemy);
  core.Do("updateAtkDelay(f1, f2) resetTimeLeftToAtk(f1)", "timers");
  EXPECT_GT(player.timeLeftToAtk, 0);
  EXPECT_FALSE(core.DoBool("return isTimeToAtk(f1)", "t"));
  // The reset left a time above zero; this change of -10 outweighs it, so the attack falls due.
  core.Do("updateTimeLeftToAtk(f1,-10)", "t");
  EXPECT_TRUE(core.DoBool("return isTimeToAtk(f1)", "t"));

  // A hit of 30 against 5 hit points and no defence or dodge kills once.
  core.Do("setPlayers(f1, f2) clearStack() hurt(p2, 30, 'Regular') hurt(p2, 30, 'Regular')", "hits");
  // Life stops at 0 instead of going to 5 - 30 = -25.
  EXPECT_EQ(enemy.hp, 0);
  EXPECT_EQ(core.DoString("return dead", "dead"), "monster7");
  // Counts the 'Dead' entries on the stack: the second hit meets a fighter already dead and must
  // not add another.
  EXPECT_EQ(
      core.DoDouble("local n = 0 for _, a in ipairs(getStack()) do if a.type == 'Dead' then n = n + 1 end end return n",
                    "count"),
      1);
}

TEST(LuaCoreWithoutHost, noInterpreterRunsWithoutTheRules) {
  LuaHost::install(nullptr);
  FighterVO fighter;
  try {
    // The constructor itself must throw, so no half-prepared interpreter can be used.
    LuaCore core(fighter, fighter);
    ADD_FAILURE() << "created without core scripts";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Text not found location=LUA/fighter");
  }
}

}  // namespace
}  // namespace gloomward
