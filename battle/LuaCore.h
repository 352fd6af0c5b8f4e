#pragma once

#include <string>

#include "battle/FighterVO.h"
#include "battle/LuaState.h"

namespace gloomward {

// One interpreter with the two fighters f1 and f2 and the battle rules loaded: the client
// records and functions registered, the globals set, the core scripts run. States are never
// shared; make one per fight or per attribute computation.
class LuaCore {
 public:
  // Both fighters must outlive the interpreter; they may be the same one.
  LuaCore(FighterVO& f1, FighterVO& f2);
  virtual ~LuaCore() = default;
  LuaCore(const LuaCore&) = delete;
  LuaCore& operator=(const LuaCore&) = delete;

  // Runs a chunk: its text goes to the in-game log first; a failure is logged with the
  // interpreter's message (chunk name and line) and thrown again as LuaError.
  void Do(const std::string& chunk, const std::string& chunkName);
  bool DoBool(const std::string& chunk, const std::string& chunkName);
  // Throws LuaError when the result is neither a number nor a numeric string.
  double DoDouble(const std::string& chunk, const std::string& chunkName);
  std::string DoString(const std::string& chunk, const std::string& chunkName);

  // Whether the scripts' trace(text) reaches the log; off.
  bool trace = false;

 protected:
  FighterVO& f1;
  FighterVO& f2;

 private:
  // Runs the chunk and leaves its first result on the stack.
  void run(const std::string& chunk, const std::string& chunkName);
  void RegisterFunctions();
  void SetGlobalValues();

  LuaState engine_;
};

}  // namespace gloomward
