#pragma once

#include <functional>
#include <optional>
#include <string>

#include "rules/lua/FighterVO.h"
#include "rules/lua/LuaState.h"

namespace gloomward {

// One interpreter with the two fighters f1 and f2 and the battle rules loaded: the client
// records and functions registered, the globals set, the core scripts run. States are never
// shared; make one per fight or per attribute computation. Log lines, sounds, the core scripts
// and the skill catalogue come from LuaHost::current().
class LuaCore {
 public:
  // Both fighters must outlive the interpreter; they may be the same one.
  LuaCore(FighterVO& f1, FighterVO& f2);
  virtual ~LuaCore() = default;
  LuaCore(const LuaCore&) = delete;
  LuaCore& operator=(const LuaCore&) = delete;

  // Runs a chunk: its name and size go to the log as a trace line first; a failure is logged
  // with the interpreter's message (chunk name and line) and thrown again as LuaError.
  void Do(const std::string& chunk, const std::string& chunkName);
  // The same for effect code (skills, relics, mounts): it may read the globals but not set them.
  void DoEffect(const std::string& chunk, const std::string& chunkName);
  bool DoBool(const std::string& chunk, const std::string& chunkName);
  // Throws LuaError when the result is neither a number nor a numeric string.
  double DoDouble(const std::string& chunk, const std::string& chunkName);
  std::string DoString(const std::string& chunk, const std::string& chunkName);
  // Hands the chunk's result, on top of the interpreter's stack, to `read`, and pops it after.
  // `read` must not run script code (no metamethods): it is outside the chunk's limits.
  void DoWith(const std::string& chunk, const std::string& chunkName, const std::function<void(lua_State*)>& read,
              LuaState::Scope scope = LuaState::Scope::Globals);

  // The interpreter, to look at its memory.
  const LuaState& engine() const { return engine_; }
  LuaState& engine() { return engine_; }

  // Whether the scripts' trace(text) reaches the log; off.
  bool trace = false;

 protected:
  // The same for a chunk named by a key (see LuaState::runKeyed), which a fight runs every step;
  // without a key it goes by its text.
  using ChunkText = std::function<std::string()>;
  using Key = std::optional<ChunkKey>;
  void Do(const Key& key, const ChunkText& text, const std::string& chunkName);
  bool DoBool(const Key& key, const ChunkText& text, const std::string& chunkName);
  double DoDouble(const Key& key, const ChunkText& text, const std::string& chunkName);
  void DoWith(const Key& key, const ChunkText& text, const std::string& chunkName,
              const std::function<void(lua_State*)>& read);

  FighterVO& f1;
  FighterVO& f2;

 private:
  // Runs the chunk and leaves its first result on the stack.
  void run(const std::string& chunk, const std::string& chunkName, LuaState::Scope scope = LuaState::Scope::Globals);
  void run(const Key& key, const ChunkText& text, const std::string& chunkName);
  // Read and pop the result run left.
  bool takeBool();
  double takeDouble(const std::string& chunkName);
  void take(const std::function<void(lua_State*)>& read);
  void RegisterFunctions();
  void SetGlobalValues();

  LuaState engine_;
};

}  // namespace gloomward
