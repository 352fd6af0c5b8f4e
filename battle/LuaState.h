#pragma once

#include <string>
#include <string_view>

struct lua_State;
struct lua_Debug;

namespace gloomward {

// Owns one Lua interpreter that runs code the server sends (skill, relic and mount effects), so
// it opens only base (without load, loadfile and dofile), string, table and math, and stops any
// chunk that runs past STEP_LIMIT instructions instead of freezing the game.
class LuaState {
 public:
  static constexpr int STEP_LIMIT = 5'000'000;

  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  lua_State* get() const { return state_; }

  // Compiles `source` as text and runs it, leaving its first result on the stack (nil when it
  // returns nothing). Throws LuaError with the decorated message ("name:line: ...").
  void runText(std::string_view source, const std::string& chunkName);
  // Runs a chunk this process compiled itself (see CoreScripts); never outside bytecode.
  void runOwnBytecode(std::string_view bytecode, const std::string& chunkName);

 private:
  void run(std::string_view code, const std::string& chunkName, const char* mode);
  static void countSteps(lua_State* state, lua_Debug* debug);

  lua_State* state_;
  std::string runningChunk_;
  int stepsLeft_ = 0;
};

}  // namespace gloomward
