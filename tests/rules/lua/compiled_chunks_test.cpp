#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

#include "rules/lua/CompiledChunks.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaState.h"

namespace gloomward {
namespace {

std::string failure(LuaState& state, const std::string& chunk, const std::string& name) {
  try {
    state.runText(chunk, name);
  } catch (const LuaError& e) {
    return e.what();
  }
  return "no error";
}

TEST(CompiledChunks, aChunkRunAgainComesFromItsBytecodeWithItsNameAndLines) {
  LuaState state;
  EXPECT_EQ(failure(state, "local x = 1\nerror('late')", "twice"), "twice:2: late");
  ASSERT_NE(CompiledChunks::find("twice", "local x = 1\nerror('late')"), nullptr);
  EXPECT_EQ(failure(state, "local x = 1\nerror('late')", "twice"), "twice:2: late");
  // The same text under another name is another chunk.
  EXPECT_EQ(CompiledChunks::find("again", "local x = 1\nerror('late')"), nullptr);
  EXPECT_EQ(failure(state, "local x = 1\nerror('late')", "again"), "again:2: late");
}

TEST(CompiledChunks, keepsAtMostItsBoundDroppingTheLeastRecentlyUsed) {
  LuaState state;
  state.runText("return 'first'", "kept");
  lua_pop(state.get(), 1);
  for (size_t i = 0; i < CompiledChunks::MAX_CHUNKS + 10; ++i) {
    state.runText("return " + std::to_string(i), "numbers");
    lua_pop(state.get(), 1);
    if (i % 100 == 0) {
      // Used again by another interpreter (each keeps what it loaded itself), so kept.
      LuaState other;
      other.runText("return 'first'", "kept");
      lua_pop(other.get(), 1);
    }
  }
  EXPECT_LE(CompiledChunks::size(), CompiledChunks::MAX_CHUNKS);
  EXPECT_EQ(CompiledChunks::find("numbers", "return 0"), nullptr);
  EXPECT_NE(CompiledChunks::find("numbers", "return " + std::to_string(CompiledChunks::MAX_CHUNKS + 9)), nullptr);
  EXPECT_NE(CompiledChunks::find("kept", "return 'first'"), nullptr);
}

}  // namespace
}  // namespace gloomward
