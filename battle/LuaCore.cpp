#include "battle/LuaCore.h"

#include <lua.hpp>

#include "battle/CoreScripts.h"
#include "battle/LuaError.h"
#include "battle/LuaRecords.h"
#include "ui/LogDialog.h"

namespace gloomward {

namespace {

// Pops the chunk's result however the caller leaves.
struct PopResult {
  lua_State* state;
  ~PopResult() { lua_pop(state, 1); }
};

int scriptLog(lua_State* state) {
  LogDialog::Log(luaL_checkstring(state, 1));
  return 0;
}

int scriptTrace(lua_State* state) {
  auto* core = static_cast<LuaCore*>(lua_touserdata(state, lua_upvalueindex(1)));
  const char* text = luaL_checkstring(state, 1);
  if (core->trace) LogDialog::Log(std::string("TRACE ") + text);
  return 0;
}

}  // namespace

LuaCore::LuaCore(FighterVO& f1, FighterVO& f2) : f1(f1), f2(f2) {
  RegisterFunctions();
  SetGlobalValues();
  CoreScripts::LoadInto(engine_);
}

void LuaCore::RegisterFunctions() {
  lua_State* state = engine_.get();
  lua_pushcfunction(state, &scriptLog);
  lua_setglobal(state, "log");
  lua_pushlightuserdata(state, this);
  lua_pushcclosure(state, &scriptTrace, 1);
  lua_setglobal(state, "trace");
}

void LuaCore::SetGlobalValues() {
  lua_State* state = engine_.get();
  pushRecord(state, f1);
  lua_setglobal(state, "f1");
  pushRecord(state, f2);
  lua_setglobal(state, "f2");
}

void LuaCore::run(const std::string& chunk, const std::string& chunkName) {
  LogDialog::Log(chunk);
  try {
    engine_.runText(chunk, chunkName);
  } catch (const LuaError& error) {
    LogDialog::Error(error);
    throw;
  }
}

void LuaCore::Do(const std::string& chunk, const std::string& chunkName) {
  run(chunk, chunkName);
  lua_pop(engine_.get(), 1);
}

bool LuaCore::DoBool(const std::string& chunk, const std::string& chunkName) {
  run(chunk, chunkName);
  PopResult pop{engine_.get()};
  return lua_toboolean(engine_.get(), -1);
}

double LuaCore::DoDouble(const std::string& chunk, const std::string& chunkName) {
  run(chunk, chunkName);
  PopResult pop{engine_.get()};
  int isNumber = 0;
  double value = lua_tonumberx(engine_.get(), -1, &isNumber);
  if (!isNumber) {
    LuaError error(chunkName + ": expected a number as the result, got " + luaL_typename(engine_.get(), -1));
    LogDialog::Error(error);
    throw error;
  }
  return value;
}

std::string LuaCore::DoString(const std::string& chunk, const std::string& chunkName) {
  run(chunk, chunkName);
  PopResult pop{engine_.get()};
  size_t length = 0;
  const char* text = luaL_tolstring(engine_.get(), -1, &length);
  std::string value(text, length);
  lua_pop(engine_.get(), 1);
  return value;
}

}  // namespace gloomward
