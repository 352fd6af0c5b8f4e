/*
 * Drives interpreters into their memory cap and checks that they recover. The first test sends
 * three greedy effects through one `LuaPassiveSkills`, each followed by a small effect that must
 * succeed. The second works on a bare `LuaState` and shows that the cap applies to memory
 * currently held, so releasing it makes room again.
 */
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

#include "RecordingLuaHost.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaPassiveSkills.h"
#include "rules/lua/LuaState.h"

namespace gloomward {
namespace {

class LuaMemoryTest : public ::testing::Test {
 protected:
  void TearDown() override { LuaHost::install(nullptr); }

  RecordingLuaHost& host = RecordingLuaHost::Install();
  Attr attr{10, 20, 8, 5};
};

struct Hog {
  std::string chunkName;
  std::string effect;
};

TEST_F(LuaMemoryTest, anEffectPastTheMemoryCapFailsNamingItsChunkAndTheGameGoesOn) {
  const std::vector<Hog> cases = {
      {"huge-rep", "local s = string.rep(string.rep('x', 1024 * 1024), 100)"},
      {"slow-hoard", "local t = {} local s = string.rep('x', 4096) for i = 1, 1e6 do t[i] = s .. i end"},
      {"huge-concat", "local s = 'ab' for i = 1, 30 do s = s .. s end"},
  };
  // One interpreter serves all the cases, so each depends on the memory of the one before being
  // reclaimed.
  LuaPassiveSkills passives(attr);
  for (const Hog& c : cases) {
    SCOPED_TRACE(c.chunkName);
    // Clears the log so that the search below can only find this case's error.
    host.lines.clear();
    try {
      passives.ExecuteRelic("addAttr(p1, 'atk', 1) " + c.effect, c.chunkName);
      ADD_FAILURE() << "ran to the end";
    } catch (const LuaError& e) {
      EXPECT_EQ(std::string(e.what()), c.chunkName + ": not enough memory: chunk " + c.chunkName +
                                           " went past the interpreter's limit of 64 MiB");
    }
    EXPECT_NE(host.lines.find("\nERROR " + c.chunkName + ": not enough memory"), std::string::npos);
    EXPECT_LE(passives.core().engine().peakMemoryInUse(), LuaState::MEMORY_LIMIT);
    // The same interpreter takes the next effect.
    passives.ExecuteRelic("addAttr(p1, 'def', 1)");
  }
  // Each of the three cases added 1 before it failed: 20 + 3. The effect after each failure
  // likewise takes def from 8 to 11.
  EXPECT_EQ(attr.atk, 23);  // what ran before the failure stays
  EXPECT_EQ(attr.def, 11);
}

TEST(LuaStateMemory, memoryHeldCountsAgainstTheCapUntilItIsReleased) {
  LuaState state;
  // string.rep builds its result in a buffer and then copies it: twice the size at its peak.
  const std::string big = "string.rep(string.rep('x', 1024 * 1024), 24)";
  state.runText("kept = " + big, "first");
  EXPECT_GT(state.memoryInUse(), size_t{24} << 20);
  // The first string holds 24 MiB and building another peaks at 48, so 72 MiB would be needed
  // against a cap of 64. Alone, the same text fits.
  EXPECT_THROW(state.runText("local more = " + big, "second"), LuaError);
  state.runText("kept = nil", "release");
  // Setting the global to nil only drops the reference; a full collection gives the memory back
  // before it is measured.
  lua_gc(state.get(), LUA_GCCOLLECT);
  EXPECT_LT(state.memoryInUse(), size_t{1} << 20);
  state.runText("kept = " + big, "again");
  EXPECT_GT(state.memoryInUse(), size_t{24} << 20);
}

}  // namespace
}  // namespace gloomward
