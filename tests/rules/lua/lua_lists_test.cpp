/*
 * Checks how the lists in a fighter appear to scripts. Status entries are shared objects that a
 * script may add, change, sort and remove; code lists such as `imunity` hold plain text; skill
 * lists can be read but not written. Scripts use Lua's own table functions on them, and the tests
 * then look at the C++ vectors to see that both sides agree. The last test goes through the
 * refused writes and compares the fighter with a copy taken beforehand.
 */
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TwoFighters.h"
#include "model/Json.h"
#include "rules/lua/LuaCore.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/StatusVO.h"

namespace gloomward {
namespace {

// The two names differ by " (pt)", so a test can tell which language a script has read.
Skill skill(const std::string& id, const std::string& english) {
  Skill s;
  s.id = id;
  s.nm = {english, english + " (pt)"};
  s.en = 3;
  s.require = {"bow"};
  return s;
}

using LuaListsTest = TwoFighters;

TEST_F(LuaListsTest, scriptsKeepSharedStatusEntriesInAFightersList) {
  // Starts the list with an entry from the client. The chunk appends poison and then puts stun in
  // front, giving stun, rage, poison.
  enemy.status.push_back(std::make_shared<StatusVO>(StatusVO{"rage", 2}));
  LuaCore core(player, enemy);
  core.Do(
      "poison = StatusVO('poison', 4)\n"
      "table.insert(f2.status, poison)\n"
      "table.insert(f2.status, 1, StatusVO('stun'))\n"
      "poison.value = 9",  // the script's variable and the list hold one object
      "add");
  ASSERT_EQ(enemy.status.size(), 3u);
  EXPECT_EQ(enemy.status[0]->type, "stun");
  // A status made without a value gets 0.
  EXPECT_EQ(enemy.status[0]->value, 0);
  EXPECT_EQ(enemy.status[1]->type, "rage");
  EXPECT_EQ(enemy.status[2]->type, "poison");
  EXPECT_EQ(enemy.status[2]->value, 9);

  // Entries the client put there are read and changed in place, and found again by identity.
  enemy.status[1]->value = 5;
  // The client's 5 plus 1 comes back as "rage6" and not "rage6.0", so the value reaches Lua as an
  // integer.
  EXPECT_EQ(core.DoString("local s = f2.status[2] s.value = s.value + 1 return s.type .. s.value", "read"), "rage6");
  EXPECT_EQ(enemy.status[1]->value, 6);
  // `poison` is a global from the first chunk and lasts as long as the core. An entry read from
  // the list must compare equal to it, or scripts could not look up their own entries.
  EXPECT_TRUE(core.DoBool("return f2.status[3] == poison and f2.status[1] ~= poison", "identity"));

  // `table.remove` returns the entry and closes the gap, so the length joined on after it is
  // already 2.
  EXPECT_EQ(core.DoString("local gone = table.remove(f2.status, 3) return gone.type .. #f2.status", "remove"),
            "poison2");
  // `table.sort` swaps entries by assigning to positions, so writing a StatusVO over an existing
  // one has to be allowed.
  EXPECT_EQ(core.DoString("table.sort(f2.status, function(a, b) return a.type < b.type end) "
                          "local names = {} for _, s in ipairs(f2.status) do names[#names + 1] = s.type end "
                          "return table.concat(names, ',')",
                          "sort"),
            "rage,stun");
  ASSERT_EQ(enemy.status.size(), 2u);
  EXPECT_EQ(enemy.status[0]->type, "rage");
  EXPECT_EQ(enemy.status[0]->value, 6);
  EXPECT_EQ(core.DoDouble("return poison.value", "kept"), 9);  // a removed entry lives on in the script
}

TEST_F(LuaListsTest, theCoreStatusRulesListAStatusWhileItLasts) {
  LuaCore core(player, enemy);
  // Poison of 10% of an attack of 60 a second, half of it reaching life (the share set here): 3 a tick.
  core.Do(
      "formula.DAMAGE_SHARE = 0.5 setPlayers(f1, f2) f1.attr.atk = 60 addStatus(f2, 'stun', 1, 0) addStatus(f2, "
      "'stun', 2, 0) "
      "addStatus(f2, 'poison', 2, 10)",
      "statuses");
  // The two stuns are listed separately, not merged, since each has its own duration.
  ASSERT_EQ(enemy.status.size(), 3u);
  EXPECT_EQ(enemy.status[2]->type, "poison");
  EXPECT_EQ(enemy.status[2]->value, 3);
  EXPECT_TRUE(enemy.stun);

  core.Do("scheduler.process(1)", "tick");
  // After one second the first stun has run out, leaving the longer stun and the poison. The
  // `stun` flag may fall only with the last stun in the list.
  ASSERT_EQ(enemy.status.size(), 2u);
  EXPECT_TRUE(enemy.stun) << "the second stun still lasts";
  EXPECT_TRUE(core.DoBool("return hasStatus(f2, 'poison') and not hasStatus(f1, 'poison')", "has"));

  core.Do("scheduler.process(1)", "tick");
  EXPECT_TRUE(enemy.status.empty());
  EXPECT_FALSE(enemy.stun);
  // Two ticks of 3 points have been taken: 40 - 6 = 34.
  EXPECT_EQ(enemy.hp, 34);
}

TEST_F(LuaListsTest, codeListsAreTextAndSkillListsShowTheBuildWithItsGaps) {
  player.imunity = {"stun"};
  // Position 2 of the build is an empty slot, which scripts must see as nil without the later
  // skills moving up.
  player.skillBuild = {skill("fireball", "Fireball"), std::nullopt, skill("arrow-rain", "Arrow Rain")};
  player.passive = {skill("thick-skin", "Thick Skin")};
  LuaCore core(player, enemy);

  // Covers both usual ways to append. Each writes to the position just past the end, which the
  // list must accept as growth.
  core.Do("table.insert(f1.imunity, 'poison') f1.week[#f1.week + 1] = 'fire'", "codes");
  EXPECT_EQ(player.imunity, (std::vector<std::string>{"stun", "poison"}));
  EXPECT_EQ(player.week, (std::vector<std::string>{"fire"}));

  // The pieces are the length 3, the empty slot as "nil", the id at position 3, then the English
  // name and `en` of the first skill.
  EXPECT_EQ(
      core.DoString("local b = f1.skillBuild return #b .. tostring(b[2]) .. b[3].id .. b[1].nm.en .. b[1].en", "build"),
      "3nilarrow-rainFireball3");
  // Reads through nested records: one skill, its Portuguese name, its first requirement and the
  // number of requirements.
  EXPECT_EQ(
      core.DoString("local p = f1.passive[1] return #f1.passive .. p.nm.pt .. p.require[1] .. #p.require", "passive"),
      "1Thick Skin (pt)bow1");
  // ipairs stops at the gap, as for a table with a hole; # still counts every position.
  EXPECT_EQ(core.DoDouble("local n = 0 for _ in ipairs(f1.skillBuild) do n = n + 1 end return n", "walk"), 1);
}

struct RefusedWrite {
  std::string chunk;
  // Compared whole, so a change in wording or in the reported line fails the test.
  std::string message;
};

TEST_F(LuaListsTest, writesThatWouldCorruptOrBloatTheClientDataAreRefused) {
  const std::vector<RefusedWrite> cases = {
      {"f1.skillBuild[1] = nil", "list:1: list of optional Skill is read-only to the scripts"},
      // Raised inside table.insert, which has no line: the chunk's name stands for it.
      {"table.insert(f1.passive, StatusVO('x'))", "list: list of Skill is read-only to the scripts"},
      {"f1.passive[1].en = 0", "list:1: Skill is read-only to the scripts"},
      {"f1.passive[1].nm.en = 'x'", "list:1: MultiText is read-only to the scripts"},
      {"f1.passive[1].require[1] = 'shield'", "list:1: list of string is read-only to the scripts"},
      {"f1.status = {}", "list:1: member 'status' of FighterVO cannot be replaced, only its entries"},
      {"f1.imunity[4] = 'fire'", "list:1: list of string takes positions 1 to 3 (the end), got 4"},
      {"f1.imunity[1] = nil", "list:1: only the last entry of a list of string can be set to nil; use table.remove"},
      {"f1.imunity[1] = {}", "list:1: bad argument #3 to 'newindex' (string expected, got table)"},
      {"f1.status[1] = 'poison'", "list:1: bad argument #3 to 'newindex' (StatusVO expected, got string)"},
      {"f1.name = string.rep('x', 257)", "list:1: 'name' takes text of at most 256 bytes, got 257"},
      {"StatusVO(string.rep('x', 300))", "list:1: 'type' takes text of at most 256 bytes, got 300"},
      {"for i = 1, 1001 do f1.week[i] = 'fire' end", "list:1: a list of string holds at most 1000 entries"},
  };
  for (const RefusedWrite& c : cases) {
    SCOPED_TRACE(c.chunk);
    // Each case works on a fighter of its own, so one that slipped through could not affect the
    // next. The two entries in `imunity` explain the messages: position 3 is the end where one may
    // append, 4 would leave a hole, and setting entry 1 to nil would open one.
    FighterVO fighter = player;
    fighter.imunity = {"stun", "ice"};
    fighter.passive = {skill("thick-skin", "Thick Skin")};
    fighter.skillBuild = {skill("fireball", "Fireball")};
    const FighterVO before = fighter;
    LuaCore core(fighter, fighter);
    try {
      // The chunk's name, "list", is what the expected messages start with.
      core.Do(c.chunk, "list");
      ADD_FAILURE() << "accepted";
    } catch (const LuaError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // `week` is not compared, because the last case legitimately fills 1000 entries before the
    // next one is refused.
    EXPECT_EQ(fighter.imunity, before.imunity);
    EXPECT_EQ(fighter.name, before.name);
    // Comparing as JSON reaches the nested values the cases aim at, such as `nm.en` and `require`.
    EXPECT_EQ(Json(fighter.passive), Json(before.passive));
  }
}

}  // namespace
}  // namespace gloomward
