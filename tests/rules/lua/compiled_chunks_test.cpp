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

// Runs the chunk `key` names, counting how often its text had to be made.
std::string keyedFailure(LuaState& state, const ChunkKey& key, const std::string& chunk, const std::string& name,
                         int& made) {
  try {
    state.runKeyed(
        key,
        [&] {
          ++made;
          return chunk;
        },
        name);
    lua_pop(state.get(), 1);
  } catch (const LuaError& e) {
    return e.what();
  }
  return "no error";
}

TEST(KeyedChunks, aChunkFoundByItsKeyStillStopsAtTheLimitsAndKeepsItsOwnName) {
  LuaState state;
  const ChunkKey key{7, 1, 0};
  int made = 0;
  for (int run = 0; run < 2; ++run) {
    EXPECT_NE(keyedFailure(state, key, "local n = 0\nwhile true do n = n + 1 end", "spin", made)
                  .find("spin:2: chunk spin stopped after"),
              std::string::npos);
  }
  EXPECT_EQ(made, 1);  // the second run came by the key
  // The same key asked for under another name is that chunk, not the kept one.
  EXPECT_EQ(keyedFailure(state, key, "error('late')", "other", made), "other:1: late");
  EXPECT_EQ(made, 2);
}

TEST(KeyedChunks, withoutKeepingTheTextIsMadeAndCompiledEveryTime) {
  LuaState state;
  state.setKeepCompiled(false);
  int made = 0;
  for (int run = 0; run < 3; ++run) EXPECT_EQ(keyedFailure(state, {1, 2, 3}, "return 1", "one", made), "no error");
  EXPECT_EQ(made, 3);
}

}  // namespace
}  // namespace gloomward
