/*
 * Checks the small parts the battle rules rest on: turning Lua tables into battle actions, writing
 * numbers for Lua chunks, and timing skill cooldowns. The table tests share a fixture with a fresh
 * Lua state for each test, where Convert evaluates a table expression and hands the result to the
 * conversion. The other tests need no Lua state.
 */
#include <clocale>
#include <gtest/gtest.h>
#include <lua.hpp>

#include "rules/battle/BattleAction.h"
#include "rules/battle/ChunkNumber.h"
#include "rules/battle/SkillCooldown.h"
#include "rules/battle/StatusType.h"

namespace gloomward {
namespace {

// Converts the action table the Lua expression builds.
class ActionTables : public ::testing::Test {
 protected:
  void SetUp() override { luaL_openlibs(state); }
  void TearDown() override { lua_close(state); }
  BattleAction Convert(const std::string& table) {
    // Leaves the table on top of the stack, where index -1 finds it. If the conversion throws, the
    // pop is skipped and the table stays until lua_close; later calls still read their own table
    // at -1.
    luaL_dostring(state, ("return " + table).c_str());
    BattleAction action = ToBattleAction(state, -1);
    lua_pop(state, 1);
    return action;
  }
  lua_State* state = luaL_newstate();
};

TEST_F(ActionTables, valuesTextsColoursAndSizes) {
  struct Case {
    std::string table, text;
    Rgba color;
    int size;
  };
  // Type names match in any case, and values are cut towards zero: 12.9 shows 12, and -3.7 shows
  // -3 behind the plus sign of a heal. A missing or non-numeric value counts as 0, while the
  // string '15' is read as a number. Dodge and Imune show no number, even when one is given.
  const Case cases[] = {
      {"{type = 'critical', value = 12.9}", "12 Critical", {255, 153, 51}, 50},
      {"{type = 'HEAL', value = -3.7}", "+-3", {0, 255, 0}, 40},
      {"{type = 'Regular'}", "0", {255, 255, 255}, 40},
      {"{type = 'Burn', value = 7}", "7 Fire", {204, 51, 0}, 40},
      {"{type = 'Dodge', value = 99}", "Dodge", {51, 153, 255}, 50},
      {"{type = 'Imune'}", "Imune", {255, 255, 255}, 50},
      {"{type = 'Shield', value = '15'}", "15 Mana Shield", {0, 92, 255}, 40},
      {"{type = 'Lightning', value = 'many'}", "0 Lightning", {255, 255, 0}, 40},
  };
  for (const Case& c : cases) {
    const BattleAction action = Convert(c.table);
    EXPECT_EQ(action.valueString, c.text) << c.table;
    EXPECT_EQ(action.color, c.color) << c.table;
    EXPECT_EQ(action.textSize, c.size) << c.table;
  }
}

TEST_F(ActionTables, fieldsAndTheirStringForm) {
  const BattleAction action =
      Convert("{type = 'add-status', targetId = 'monster4', idStatus = 'poison-3', status = 'poison', value = 2}");
  EXPECT_EQ(action.ToString(),
            "[value=2, type=[name=add-status], targetId=monster4, idStatus=poison-3, status=poison]");
  // A numeric id is turned into text, and a missing one stays absent instead of becoming an empty
  // string.
  EXPECT_EQ(Convert("{type = 'Regular', targetId = 7}").targetId, "7");
  EXPECT_FALSE(Convert("{type = 'Regular'}").targetId.has_value());
}

TEST_F(ActionTables, unknownTypesAndStatusesFail) {
  const std::pair<std::string, std::string> cases[] = {
      {"{value = 3}", "ActionType not found. name="},
      {"{type = 'Smite'}", "ActionType not found. name=Smite"},
      {"{type = 'add-status'}", "StatusType not found. id="},
      {"{type = 'add-status', status = 'sleep'}", "StatusType not found. id=sleep"},
  };
  for (const auto& [table, message] : cases) {
    try {
      Convert(table);
      // Reached only when the conversion did not throw.
      ADD_FAILURE() << table;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
  // The empty id is the first type without an icon.
  EXPECT_EQ(Convert("{type = 'add-status', status = ''}").status, "");
  // Compares addresses: the lookup must return the shared status object itself, not an equal copy.
  EXPECT_EQ(&StatusType::FindById(""), &StatusType::ATK_UP);
  EXPECT_EQ(&StatusType::FindById("War-Cry"), &StatusType::WAR_CRY);
  EXPECT_EQ(StatusType::BOW_ENCHANT.img, "Skills/Status/bow-up");
}

TEST_F(ActionTables, aHostileTableRunsNoMetamethodsAndAHugeListIsRefused) {
  // An ordinary field read would call __index for the missing type and never return; a raw read
  // just finds nothing.
  luaL_dostring(state, "return {setmetatable({}, {__index = function() while true do end end})}");
  EXPECT_THROW(ToBattleActionList(state, -1), std::runtime_error);  // no type, and no endless loop
  lua_pop(state, 1);
  luaL_dostring(state, "local t = {} for i = 1, 20000 do t[i] = {type = 'Regular'} end return t");
  EXPECT_THROW(ToBattleActionList(state, -1), std::runtime_error);
  lua_pop(state, 1);
  lua_pushinteger(state, 3);
  EXPECT_TRUE(ToBattleActionList(state, -1).empty()) << "no table, no actions";
  lua_pop(state, 1);
}

TEST(ChunkNumbers, generalFormWithFifteenDigitsWhateverTheLocale) {
  // If the locale is not installed, setlocale changes nothing and the checks run with the current
  // one.
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma locale where installed
  // The float 0.1 widens to about 0.10000000149011612 as a double; fifteen significant digits of
  // that give the expected text.
  EXPECT_EQ(ChunkNumber(0.1f), "0.100000001490116");
  EXPECT_EQ(ChunkNumber(-0.1f), "-0.100000001490116");
  EXPECT_EQ(ChunkNumber(0.5f), "0.5");
  EXPECT_EQ(ChunkNumber(3), "3");
  EXPECT_EQ(ChunkNumber(1.0 / 3), "0.333333333333333");
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, "C");
}

TEST(SkillCooldowns, aZeroCooldownShowsForOneSecond) {
  SkillCooldown zero(0.0f);
  zero.UpdateTimePassed(0.5f);
  EXPECT_FALSE(zero.IsConcluded());
  // Half of the one second has passed, so the delta is 0.5 and no division by the zero length
  // shows.
  EXPECT_FLOAT_EQ(zero.GetDelta(), 0.5f);
  zero.UpdateTimePassed(0.5f);
  EXPECT_TRUE(zero.IsConcluded());
  SkillCooldown stopped(10.0f);
  stopped.Stop();
  EXPECT_TRUE(stopped.IsConcluded());
}

}  // namespace
}  // namespace gloomward
