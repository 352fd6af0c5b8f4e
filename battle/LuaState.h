#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct lua_State;
struct lua_Debug;

namespace gloomward {

// Owns one Lua interpreter that runs code the server sends (skill, relic and mount effects), so
// it opens only base (without load, loadfile and dofile), string, table and math, stops any
// chunk that runs past STEP_LIMIT instructions instead of freezing the game, and refuses to
// hold more than MEMORY_LIMIT bytes: an allocation past it fails as a Lua "not enough memory"
// error of the running chunk.
class LuaState {
 public:
  static constexpr int STEP_LIMIT = 5'000'000;
  static constexpr size_t MEMORY_LIMIT = size_t{64} << 20;

  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  lua_State* get() const { return state_; }
  // Bytes the interpreter holds now.
  size_t memoryInUse() const { return memoryInUse_; }

  // Compiles `source` as text and runs it, leaving its first result on the stack (nil when it
  // returns nothing). Throws LuaError with the decorated message ("name:line: ...").
  void runText(std::string_view source, const std::string& chunkName);
  // Runs a chunk this process compiled itself (see CoreScripts); never outside bytecode.
  void runOwnBytecode(std::string_view bytecode, const std::string& chunkName);

 private:
  void run(std::string_view code, const std::string& chunkName, const char* mode);
  // Pops the error object of a failed load or call and makes it the message to throw.
  std::string popFailure(int status, const std::string& chunkName);
  static void countSteps(lua_State* state, lua_Debug* debug);
  static void* allocate(void* owner, void* block, size_t oldSize, size_t newSize);

  size_t memoryInUse_ = 0;
  lua_State* state_;
  std::string runningChunk_;
  int stepsLeft_ = 0;
};

}  // namespace gloomward
