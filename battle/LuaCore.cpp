/*
 * Prepares an interpreter in which scripts reach two fighters and a few client functions, then
 * runs chunks of effect code in it. The Do methods share run, which logs and rethrows a failure or
 * leaves exactly one result on the Lua stack. Each of them must remove that result again, so the
 * stack is level between calls.
 */
#include "battle/LuaCore.h"

#include <lua.hpp>

#include "battle/CoreScripts.h"
#include "battle/LuaError.h"
#include "battle/LuaGuard.h"
#include "battle/LuaRecords.h"
#include "repository/SkillsRepository.h"
#include "services/SkillQueries.h"
#include "ui/LogDialog.h"
#include "ui/MusicSingleton.h"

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
  // RegisterFunctions stored the LuaCore as this closure's first upvalue. The flag is read at each
  // call, so tracing can be switched on or off during the interpreter's life.
  auto* core = static_cast<LuaCore*>(lua_touserdata(state, lua_upvalueindex(1)));
  const char* text = luaL_checkstring(state, 1);
  if (core->trace) LogDialog::Log(std::string("TRACE ") + text);
  return 0;
}

// Without a sound manager (tests, a machine without audio set up yet) effects stay silent.
int scriptAudio(lua_State* state) {
  const char* name = luaL_checkstring(state, 1);
  if (MusicSingleton* sounds = MusicSingleton::instance.get()) sounds->PlayAudioEffect(name);
  return 0;
}

int scriptGetSkill(lua_State* state) {
  const Skill* skill = SkillsRepository::GetSkill(luaL_checkstring(state, 1));
  if (skill) {
    pushSkill(state, *skill);
  } else {
    // An unknown id gives the script nil, which it can test for, rather than an error.
    lua_pushnil(state);
  }
  return 1;
}

int scriptSkillAble(lua_State* state) {
  const Skill* skill = SkillsRepository::GetSkill(luaL_checkstring(state, 1));
  // An unknown id counts as not usable; the null test must come first.
  lua_pushboolean(state, skill && AbleToUse(*skill));
  return 1;
}

void setFunction(lua_State* state, const char* name, lua_CFunction function) {
  lua_pushcfunction(state, function);
  lua_setglobal(state, name);
}

// The text form of the value at index 1; run protected, since a metamethod or a failed
// allocation may raise.
int toText(lua_State* state) {
  luaL_tolstring(state, 1, nullptr);
  return 1;
}

}  // namespace

LuaCore::LuaCore(FighterVO& f1, FighterVO& f2) : f1(f1), f2(f2) {
  registerRecordTypes(engine_.get());
  RegisterFunctions();
  SetGlobalValues();
  // Runs last, so the top-level code of the core scripts already finds the functions and both
  // fighters.
  CoreScripts::LoadInto(engine_);
}

void LuaCore::RegisterFunctions() {
  lua_State* state = engine_.get();
  setFunction(state, "log", &guarded<&scriptLog>);
  // The interpreter keeps the bare address of this object, so the object must stay where it is;
  // the deleted copy operations see to that.
  lua_pushlightuserdata(state, this);
  lua_pushcclosure(state, &guarded<&scriptTrace>, 1);
  lua_setglobal(state, "trace");
  setFunction(state, "audio", &guarded<&scriptAudio>);
  setFunction(state, "getSkill", &guarded<&scriptGetSkill>);
  setFunction(state, "skillAble", &guarded<&scriptSkillAble>);
}

void LuaCore::SetGlobalValues() {
  lua_State* state = engine_.get();
  // Pushed by reference: a chunk that sets f1.hp changes the caller's fighter. When both
  // references name the same fighter, a change through f1 is also seen through f2.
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
  // Created only after run has succeeded, since a failed chunk leaves no result to pop.
  PopResult pop{engine_.get()};
  // Lua's own truth rule applies: only nil and false are false, so a chunk returning 0 gives true
  // and one returning nothing gives false.
  return lua_toboolean(engine_.get(), -1);
}

double LuaCore::DoDouble(const std::string& chunk, const std::string& chunkName) {
  run(chunk, chunkName);
  PopResult pop{engine_.get()};
  int isNumber = 0;
  // A numeric string is converted too: "2.5" yields 2.5, while nil or "abc" clears isNumber.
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
  lua_State* state = engine_.get();
  PopResult pop{state};
  lua_pushcfunction(state, &toText);
  // The stack is now result, toText, so -2 is the result. The call consumes the function and this
  // copy and leaves result, text.
  lua_pushvalue(state, -2);
  if (lua_pcall(state, 1, 1, 0) != LUA_OK) {
    LuaError error(chunkName + ": no text form of the result: " +
                   (lua_isstring(state, -1) ? lua_tostring(state, -1) : "error object is not a string"));
    // Removes the error object only; the result below it is left to PopResult.
    lua_pop(state, 1);
    LogDialog::Error(error);
    throw error;
  }
  size_t length = 0;
  const char* text = lua_tolstring(state, -1, &length);
  // Copied with its length, so embedded zero bytes survive, and before the pop, after which Lua
  // may free the text.
  std::string value(text, length);
  lua_pop(state, 1);
  return value;
}

}  // namespace gloomward
