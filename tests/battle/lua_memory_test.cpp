/*
 * Checks that a chunk going past the interpreter's 64 MiB limit ends in a LuaError naming that
 * chunk, and that the interpreter stays usable. The first test goes through relic effects and the
 * attributes they change; the second measures the memory held by a bare LuaState.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/LuaError.h"
#include "battle/LuaPassiveSkills.h"
#include "battle/LuaState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "ui/LogDialog.h"

namespace gloomward {
namespace {

class LuaMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setEcho(false);
    LogDialog::log.clear();
  }
  void TearDown() override { engine::Log::setEcho(true); }

  engine::Engine engine;
  Attr attr{10, 20, 8, 5};
};

struct Hog {
  std::string chunkName;
  std::string effect;
};

TEST_F(LuaMemoryTest, anEffectPastTheMemoryCapFailsNamingItsChunkAndTheGameGoesOn) {
  // The limit is passed in different ways: a single 100 MiB string, many strings of about 4 KiB
  // kept in a table, and a 40 MiB string that counts twice while it is built.
  const std::vector<Hog> cases = {
      {"huge-rep", "local s = string.rep('x', 100 * 1024 * 1024)"},
      {"slow-hoard", "local t = {} local s = string.rep('x', 4096) for i = 1, 1e6 do t[i] = s .. i end"},
      {"huge-concat", "local s = string.rep('ab', 20 * 1024 * 1024) s = s .. s"},
  };
  LuaPassiveSkills passives(attr);
  for (const Hog& c : cases) {
    SCOPED_TRACE(c.chunkName);
    LogDialog::log.clear();
    try {
      passives.ExecuteRelic("addAttr(p1, 'atk', 1) " + c.effect, c.chunkName);
      ADD_FAILURE() << "ran to the end";
    } catch (const LuaError& e) {
      EXPECT_EQ(std::string(e.what()), c.chunkName + ": not enough memory: chunk " + c.chunkName +
                                           " went past the interpreter's limit of 64 MiB");
    }
    EXPECT_NE(LogDialog::log.find("\nERROR " + c.chunkName + ": not enough memory"), std::string::npos);
    // The same interpreter takes the next effect.
    passives.ExecuteRelic("addAttr(p1, 'def', 1)");
  }
  // Each of the three cases adds 1 to atk before it fails and 1 to def afterwards: 20 + 3 and 8 +
  // 3.
  EXPECT_EQ(attr.atk, 23);  // what ran before the failure stays
  EXPECT_EQ(attr.def, 11);
}

TEST(LuaStateMemory, memoryHeldCountsAgainstTheCapUntilItIsReleased) {
  LuaState state;
  // string.rep builds its result in a buffer and then copies it: twice the size at its peak.
  const std::string big = "string.rep('x', 24 * 1024 * 1024)";
  state.runText("kept = " + big, "first");
  EXPECT_GT(state.memoryInUse(), size_t{24} << 20);
  // The first chunk peaked at 48 MiB and fitted. With 24 MiB still held by `kept`, the same work
  // needs 72 MiB and goes over 64.
  EXPECT_THROW(state.runText("local more = " + big, "second"), LuaError);
  // Setting the global to nil only drops the reference; the explicit collection gives the memory
  // back before the next check.
  state.runText("kept = nil collectgarbage()", "release");
  EXPECT_LT(state.memoryInUse(), size_t{1} << 20);
  state.runText("kept = " + big, "again");
  EXPECT_GT(state.memoryInUse(), size_t{24} << 20);
}

}  // namespace
}  // namespace gloomward
