/*
 * Checks skill and relic effects run by `LuaPassiveSkills`, which holds on to the caller's `Attr`,
 * so that a script's change to `p1.attr` lands in it at once. Several effects can run in one
 * interpreter and add up, and `SetAttr` points it at another set. The other tests cover what
 * effect code can reach, how a runaway effect is stopped and how errors are worded. What an effect
 * did before failing is kept, not rolled back.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "RecordingLuaHost.h"
#include "model/Json.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaPassiveSkills.h"

namespace gloomward {
namespace {

class LuaPassiveSkillsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    attr.hp = 10;
    attr.atk = 20;
    attr.def = 8;
    attr.agi = 5;
  }
  void TearDown() override { LuaHost::install(nullptr); }

  static Skill skill(const std::string& id, const std::string& effect) {
    Skill s;
    s.id = id;
    s.effect = effect;
    return s;
  }

  RecordingLuaHost& host = RecordingLuaHost::Install();
  Attr attr;
};

struct EffectCase {
  std::string effect;
  // The values expected afterwards, including those the effect leaves alone.
  int32_t hp, atk, def, agi, critical, vampireDmg;
};

TEST_F(LuaPassiveSkillsTest, effectsChangeOnlyTheAttributesTheyName) {
  const std::vector<EffectCase> cases = {
      {"p1.attr.atk = p1.attr.atk * 2", 10, 40, 8, 5, 0, 0},
      {"addAttr(p1, 'def', 3)", 10, 20, 11, 5, 0, 0},
      {"addAttrPercent(p1, 'hp', 50)", 15, 20, 8, 5, 0, 0},
      {"p1.attr.critical = 7 p1.attr.vampireDmg = 2", 10, 20, 8, 5, 7, 2},
      {"p2.attr.agi = p2.attr.agi - 5", 10, 20, 8, 0, 0, 0},  // p2 is the same set outside battle
      {"p1.attr.atk = 20.9", 10, 20, 8, 5, 0, 0},             // whole points, towards zero
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.effect);
    // The interpreter writes into the set it is given, so each case gets a copy and starts from
    // the same values. For example, 50 percent on an hp of 10 gives 15.
    Attr changed = attr;
    LuaPassiveSkills passives(changed);
    passives.ExecuteSkill(skill("test-skill", c.effect));
    Attr expected = attr;
    expected.hp = c.hp;
    expected.atk = c.atk;
    expected.def = c.def;
    expected.agi = c.agi;
    expected.critical = c.critical;
    expected.vampireDmg = c.vampireDmg;
    // Comparing the whole set as JSON also catches a change to an attribute that has no column in
    // the table.
    EXPECT_EQ(Json(changed), Json(expected));
  }
}

TEST_F(LuaPassiveSkillsTest, effectsInOneInterpreterAddUpAndRelicsReturnNothing) {
  LuaPassiveSkills passives(attr);
  passives.ExecuteSkill(skill("first", "addAttr(p1, 'atk', 5)"));
  passives.ExecuteRelic("addAttr(p1, 'atk', 5) p1.attr.mapRange = 3");
  // Both effects count: 20 + 5 + 5.
  EXPECT_EQ(attr.atk, 30);
  EXPECT_EQ(attr.mapRange, 3);
  // The log names each chunk and its size; the texts stay out of it.
  EXPECT_NE(host.lines.find("\nTRACE chunk first (72 bytes)\nTRACE chunk relic (75 bytes)"), std::string::npos)
      << host.lines;
  EXPECT_EQ(host.lines.find("addAttr"), std::string::npos);
}

TEST_F(LuaPassiveSkillsTest, anotherSetStartsOnAFreshFighterInTheSameInterpreter) {
  LuaPassiveSkills passives(attr);
  // Leaves marks on the fighter itself (life, mana and a status) besides the 5 points of atk, so
  // that the next step can tell whether they were cleared.
  passives.ExecuteRelic("p1.hp = 99 p1.mana = 0 table.insert(p1.status, StatusVO('rage')) addAttr(p1, 'atk', 5)",
                        "mount");
  Attr other{1, 2, 3, 4};
  // From here on effects write to `other`, which must therefore outlive their use.
  passives.SetAttr(other);
  // Adds the point only if the fighter is fresh, so an atk of 3 instead of 2 proves the condition
  // held. `p1.hp` is the fighter's life and separate from `p1.attr.hp`, which stays 1.
  passives.ExecuteRelic("if p1.hp == 0 and p1.mana == 5 and #p1.status == 0 then addAttr(p1, 'atk', 1) end", "relic");
  EXPECT_EQ(attr.atk, 25);
  EXPECT_EQ(other.atk, 3);
  EXPECT_EQ(other.hp, 1);
}

TEST_F(LuaPassiveSkillsTest, effectCodeReachesNoFilesProcessesOrOtherCode) {
  LuaPassiveSkills passives(attr);
  for (const char* name : {"os", "io", "load", "loadfile", "dofile", "require", "package", "debug", "print",
                           "collectgarbage", "rawset", "coroutine", "utf8"}) {
    SCOPED_TRACE(name);
    // Reading a global that does not exist gives nil without an error. A name that does exist
    // writes 0, so the 1 left by the previous pass cannot hide it.
    passives.ExecuteRelic(std::string("p1.attr.magic = (") + name + " == nil) and 1 or 0");
    EXPECT_EQ(attr.magic, 1);
  }
  // Uses 2, which the loop above never writes, to show that the ordinary library functions are
  // there.
  passives.ExecuteRelic("p1.attr.magic = (string.rep and table.insert and math.floor) and 2 or 0");
  EXPECT_EQ(attr.magic, 2);
}

TEST_F(LuaPassiveSkillsTest, aRunawayEffectStopsWithAnErrorNamingItsChunkAndTheGameGoesOn) {
  LuaPassiveSkills passives(attr);
  try {
    passives.ExecuteSkill(skill("endless-rage", "addAttr(p1, 'atk', 1)\nwhile true do end"));
    FAIL() << "a runaway effect finished";
  } catch (const LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("endless-rage:4: chunk endless-rage stopped after"), std::string::npos)
        << e.what();
  }
  EXPECT_NE(host.lines.find("ERROR endless-rage:4: chunk endless-rage stopped after"), std::string::npos);
  EXPECT_EQ(attr.atk, 21);  // what ran before the loop stays, as when writing in place

  // The same interpreter reports the next chunk's own failures and keeps working, with a fresh
  // step budget.
  try {
    // Fails while compiling, so nothing of it runs and def is still 8 when the last relic adds 1.
    passives.ExecuteRelic("p1.attr.def = = 1", "typo");
    ADD_FAILURE() << "compiled";
  } catch (const LuaError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("typo:3: unexpected symbol near '='", 0), 0u) << e.what();
  }
  passives.ExecuteRelic("addAttr(p1, 'def', 1)");
  EXPECT_EQ(attr.def, 9);
}

TEST_F(LuaPassiveSkillsTest, aRunawayLoopInsideACoreFunctionIsStoppedToo) {
  LuaPassiveSkills passives(attr);
  // The loop spends much of its time inside `calc.round`, yet the error must name the relic that
  // called it and not the core script.
  EXPECT_THROW(passives.ExecuteRelic("for i = 1, math.huge do calc.round(i) end", "relic-7"), LuaError);
  EXPECT_NE(host.lines.find("chunk relic-7 stopped after"), std::string::npos);
}

struct FailureCase {
  std::string effect;
  std::string message;  // the decorated message: chunk name and line
};

// Covers errors from running, from compiling and from the checks on member names, types and
// ranges. A failure must reach both the log and the caller.
TEST_F(LuaPassiveSkillsTest, aFailingEffectIsLoggedWithChunkAndLineAndRaisedAgain) {
  const std::vector<FailureCase> cases = {
      {"p1.attr.atk = p1.attr.atk + nothing.here", "broken:3: attempt to index a nil value (global 'nothing')"},
      {"p1.attr.strength = 1", "broken:3: Attr has no member 'strength'"},
      {"p1.attr = {}", "broken:3: member 'attr' of FighterVO cannot be replaced, only its members"},
      {"p1.attr.atk = 1e20", "broken:3: member 'atk' needs a number in the int range"},
      {"error('no luck')", "broken:3: no luck"},
      {"p1.attr.atk = = 2", "broken:3: unexpected symbol near '='"},
      // Inside a core function: the effect's chunk name, then the place in the core script.
      {"addAttr(p1, 'nope', 1)", "broken: skill-effects.txt:68: Attr has no member 'nope'"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.effect);
    // Without this, an earlier case's line could satisfy the search in the log.
    host.lines.clear();
    Attr changed = attr;
    LuaPassiveSkills passives(changed);
    try {
      passives.ExecuteSkill(skill("broken", c.effect));
      ADD_FAILURE() << "no error raised";
    } catch (const LuaError& e) {
      // Only the beginning is fixed, so more detail may follow the message.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
    EXPECT_NE(host.lines.find("\nERROR " + c.message), std::string::npos) << host.lines;
  }
}

}  // namespace
}  // namespace gloomward
