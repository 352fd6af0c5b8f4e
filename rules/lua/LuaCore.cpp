/*
 * Runs chunks in an interpreter that holds two fighters and turns their results into C++ values.
 * The constructor prepares the interpreter, ending with the core scripts. After that each
 * operation goes through run, which leaves one result on the stack, and then pops that result,
 * directly or after reading it. Scripts reach the host through registered functions, which charge
 * the running chunk for each call and are wrapped in guarded.
 */
#include "rules/lua/LuaCore.h"

#include <lua.hpp>

#include "rules/lua/CoreScripts.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaGuard.h"
#include "rules/lua/LuaHost.h"
#include "rules/lua/LuaRecords.h"

namespace gloomward {

namespace {

// Pops the chunk's result however the caller leaves.
struct PopResult {
  lua_State* state;
  ~PopResult() { lua_pop(state, 1); }
};

// The view points into Lua's own string, so it holds only while the argument stays on the stack. A
// number is turned into a string in place; other types raise a script error.
std::string_view checkText(lua_State* state, int arg) {
  size_t length = 0;
  const char* text = luaL_checklstring(state, arg, &length);
  return {text, length};
}

// A call into the program (its log, sounds, catalogue) costs as much as this many instructions,
// so that effect code cannot flood it.
constexpr int64_t HOST_CALL_STEPS = 1000;

// The text argument of a host call, which costs its whole length however much of it is kept.
std::string_view checkHostText(lua_State* state) {
  std::string_view text = checkText(state, 1);
  // Charged before the text is used. The division is whole, so a text shorter than BYTES_PER_STEP
  // costs just the 1000.
  LuaState::charge(state, HOST_CALL_STEPS + static_cast<int64_t>(text.size()) / LuaState::BYTES_PER_STEP);
  return text;
}

int scriptLog(lua_State* state) {
  LuaHost::current().log(LuaHost::Level::Info, cutLine(checkHostText(state)));
  return 0;
}

int scriptTrace(lua_State* state) {
  auto* core = static_cast<LuaCore*>(lua_touserdata(state, lua_upvalueindex(1)));
  // Checked and charged even when trace is off, so switching it on does not change what a script
  // may do within its limits.
  std::string_view text = checkHostText(state);
  if (core->trace) LuaHost::current().log(LuaHost::Level::Trace, cutLine(text));
  return 0;
}

int scriptAudio(lua_State* state) {
  LuaHost::current().playSound(cutLine(checkHostText(state)));
  return 0;
}

int scriptGetSkill(lua_State* state) {
  // An unknown id gives the script nil, not an error.
  const Skill* skill = LuaHost::current().findSkill(std::string(checkHostText(state)));
  if (skill) {
    pushSkill(state, *skill);
  } else {
    lua_pushnil(state);
  }
  return 1;
}

int scriptSkillAble(lua_State* state) {
  LuaHost& host = LuaHost::current();
  const Skill* skill = host.findSkill(std::string(checkHostText(state)));
  // An unknown skill counts as not able, and the host is not asked about it.
  lua_pushboolean(state, skill && host.skillAble(*skill));
  return 1;
}

void setFunction(lua_State* state, const char* name, lua_CFunction function) {
  lua_pushcfunction(state, function);
  lua_setglobal(state, name);
}

// The text form of the value at index 1.
int toText(lua_State* state) {
  // Uses the value's __tostring if it has one, which may run script code or fail; DoString
  // therefore calls this through callLimited.
  luaL_tolstring(state, 1, nullptr);
  return 1;
}

void logError(const LuaError& error) { LuaHost::current().log(LuaHost::Level::Error, error.what()); }

}  // namespace

// The scripts run last, so their top-level code already finds f1, f2 and the host functions. A
// script that is missing or fails makes the constructor throw.
LuaCore::LuaCore(FighterVO& f1, FighterVO& f2) : f1(f1), f2(f2) {
  registerRecordTypes(engine_.get());
  RegisterFunctions();
  SetGlobalValues();
  CoreScripts::LoadInto(engine_);
}

void LuaCore::RegisterFunctions() {
  lua_State* state = engine_.get();
  setFunction(state, "log", &guarded<&scriptLog>);
  // The closure carries this object's address, so scriptTrace reads the trace flag as it is at
  // each call. The address must stay the same, which the deleted copy operations ensure.
  lua_pushlightuserdata(state, this);
  lua_pushcclosure(state, &guarded<&scriptTrace>, 1);
  lua_setglobal(state, "trace");
  setFunction(state, "audio", &guarded<&scriptAudio>);
  setFunction(state, "getSkill", &guarded<&scriptGetSkill>);
  setFunction(state, "skillAble", &guarded<&scriptSkillAble>);
}

void LuaCore::SetGlobalValues() {
  lua_State* state = engine_.get();
  pushRecord(state, f1);
  lua_setglobal(state, "f1");
  pushRecord(state, f2);
  lua_setglobal(state, "f2");
}

// Returns normally only with a result on the stack. A failure passes the callers before they reach
// their pop, so they never pop a result that is not there.
void LuaCore::run(const std::string& chunk, const std::string& chunkName, LuaState::Scope scope) {
  LuaHost& host = LuaHost::current();
  if (host.logsChunks())
    host.log(LuaHost::Level::Trace, cutLine("chunk " + chunkName + " (" + std::to_string(chunk.size()) + " bytes)"));
  try {
    engine_.runText(chunk, chunkName, scope);
  } catch (const LuaError& error) {
    logError(error);
    throw;
  }
}

void LuaCore::run(const Key& key, const ChunkText& text, const std::string& chunkName) {
  // The log names the chunk's size, so its text is made anyway.
  if (!key || LuaHost::current().logsChunks()) {
    // Outside the try below, because this overload logs its own failures and they would otherwise
    // be logged twice.
    run(text(), chunkName);
    return;
  }
  try {
    // The text is passed as a function, not yet built, so this path does not make the string
    // itself.
    engine_.runKeyed(*key, text, chunkName);
  } catch (const LuaError& error) {
    logError(error);
    throw;
  }
}

// Follows Lua's truth: only nil and false give false, so a result of 0 or "" gives true.
bool LuaCore::takeBool() {
  PopResult pop{engine_.get()};
  return lua_toboolean(engine_.get(), -1);
}

double LuaCore::takeDouble(const std::string& chunkName) {
  PopResult pop{engine_.get()};
  int isNumber = 0;
  // The string "12" gives 12. A failed conversion gives 0 as well, so only isNumber tells it from
  // a real 0.
  double value = lua_tonumberx(engine_.get(), -1, &isNumber);
  if (!isNumber) {
    // Built while the result is still on the stack, as the message names its type; pop removes it
    // when the throw leaves.
    LuaError error(chunkName + ": expected a number as the result, got " + luaL_typename(engine_.get(), -1));
    logError(error);
    throw error;
  }
  return value;
}

// The result is popped even when read throws. On a normal return read must leave the stack as high
// as it found it, since the pop takes whatever is on top.
void LuaCore::take(const std::function<void(lua_State*)>& read) {
  PopResult pop{engine_.get()};
  read(engine_.get());
}

void LuaCore::Do(const std::string& chunk, const std::string& chunkName) {
  run(chunk, chunkName);
  lua_pop(engine_.get(), 1);
}

void LuaCore::Do(const Key& key, const ChunkText& text, const std::string& chunkName) {
  run(key, text, chunkName);
  lua_pop(engine_.get(), 1);
}

bool LuaCore::DoBool(const Key& key, const ChunkText& text, const std::string& chunkName) {
  run(key, text, chunkName);
  return takeBool();
}

double LuaCore::DoDouble(const Key& key, const ChunkText& text, const std::string& chunkName) {
  run(key, text, chunkName);
  return takeDouble(chunkName);
}

void LuaCore::DoWith(const Key& key, const ChunkText& text, const std::string& chunkName,
                     const std::function<void(lua_State*)>& read) {
  run(key, text, chunkName);
  take(read);
}

// Differs from Do only in the scope, which keeps the chunk from setting globals.
void LuaCore::DoEffect(const std::string& chunk, const std::string& chunkName) {
  run(chunk, chunkName, LuaState::Scope::Effect);
  lua_pop(engine_.get(), 1);
}

bool LuaCore::DoBool(const std::string& chunk, const std::string& chunkName) {
  run(chunk, chunkName);
  return takeBool();
}

double LuaCore::DoDouble(const std::string& chunk, const std::string& chunkName) {
  run(chunk, chunkName);
  return takeDouble(chunkName);
}

void LuaCore::DoWith(const std::string& chunk, const std::string& chunkName,
                     const std::function<void(lua_State*)>& read, LuaState::Scope scope) {
  run(chunk, chunkName, scope);
  take(read);
}

std::string LuaCore::DoString(const std::string& chunk, const std::string& chunkName) {
  run(chunk, chunkName);
  lua_State* state = engine_.get();
  PopResult pop{state};
  lua_pushcfunction(state, &toText);
  // With the function pushed, the chunk's result is at -2. Its copy becomes the argument, and the
  // call replaces function and argument with the text, leaving the original result below.
  lua_pushvalue(state, -2);
  try {
    // A __tostring metamethod is the chunk's code too.
    engine_.callLimited(1, chunkName);
  } catch (const LuaError& failure) {
    // run has already returned, so a failure here is logged by this method.
    LuaError error(chunkName + ": no text form of the result: " + failure.what());
    logError(error);
    throw error;
  }
  size_t length = 0;
  const char* text = lua_tolstring(state, -1, &length);
  // Copied before the pop, after which Lua may free the string. The length keeps any zero bytes
  // inside it.
  std::string value(text, length);
  // Removes the text; the chunk's own result goes with PopResult.
  lua_pop(state, 1);
  return value;
}

}  // namespace gloomward
