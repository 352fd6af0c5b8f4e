#include "battle/LuaState.h"

#include <lua.hpp>

#include <cstring>
#include <new>

#include "battle/LuaError.h"

namespace gloomward {

namespace {

// The hook runs every STEP_CHUNK instructions; the limit is counted in those chunks.
constexpr int STEP_CHUNK = 1000;

// Base functions that would let effect code compile or read code of its own choosing.
constexpr const char* REMOVED_BASE_FUNCTIONS[] = {"load", "loadfile", "dofile", "require"};

void openLibrary(lua_State* state, const char* name, lua_CFunction open) {
  luaL_requiref(state, name, open, 1);
  lua_pop(state, 1);
}

LuaState*& ownerOf(lua_State* state) { return *static_cast<LuaState**>(lua_getextraspace(state)); }

}  // namespace

LuaState::LuaState() : state_(luaL_newstate()) {
  if (!state_) throw std::bad_alloc();
  ownerOf(state_) = this;
  openLibrary(state_, LUA_GNAME, luaopen_base);
  openLibrary(state_, LUA_STRLIBNAME, luaopen_string);
  openLibrary(state_, LUA_TABLIBNAME, luaopen_table);
  openLibrary(state_, LUA_MATHLIBNAME, luaopen_math);
  for (const char* name : REMOVED_BASE_FUNCTIONS) {
    lua_pushnil(state_);
    lua_setglobal(state_, name);
  }
}

LuaState::~LuaState() { lua_close(state_); }

void LuaState::runText(std::string_view source, const std::string& chunkName) { run(source, chunkName, "t"); }

void LuaState::runOwnBytecode(std::string_view bytecode, const std::string& chunkName) {
  run(bytecode, chunkName, "b");
}

void LuaState::run(std::string_view code, const std::string& chunkName, const char* mode) {
  // "=" keeps the name as written in messages: "fighter.txt:12: ..." rather than [string "..."].
  std::string luaName = "=" + chunkName;
  if (luaL_loadbufferx(state_, code.data(), code.size(), luaName.c_str(), mode) != LUA_OK) {
    std::string message = lua_tostring(state_, -1);
    lua_pop(state_, 1);
    throw LuaError(message);
  }
  runningChunk_ = chunkName;
  stepsLeft_ = STEP_LIMIT / STEP_CHUNK;
  lua_sethook(state_, &LuaState::countSteps, LUA_MASKCOUNT, STEP_CHUNK);
  int status = lua_pcall(state_, 0, 1, 0);
  lua_sethook(state_, nullptr, 0, 0);
  if (status != LUA_OK) {
    std::string message = lua_isstring(state_, -1) ? lua_tostring(state_, -1) : "error object is not a string";
    lua_pop(state_, 1);
    throw LuaError(message);
  }
}

void LuaState::countSteps(lua_State* state, lua_Debug* debug) {
  LuaState* owner = ownerOf(state);
  if (--owner->stepsLeft_ > 0) return;
  lua_getinfo(state, "Sl", debug);
  lua_pushfstring(state, "%s:%d: chunk %s stopped after %d steps without finishing", debug->short_src,
                  debug->currentline, owner->runningChunk_.c_str(), STEP_LIMIT);
  lua_error(state);
}

}  // namespace gloomward
