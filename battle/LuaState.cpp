#include "battle/LuaState.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "battle/LuaError.h"

namespace gloomward {

namespace {

// The hook runs every STEP_CHUNK instructions; the limit is counted in those chunks.
constexpr int STEP_CHUNK = 1000;

// Base functions that would let effect code compile or read code of its own choosing.
constexpr const char* REMOVED_BASE_FUNCTIONS[] = {"load", "loadfile", "dofile", "require"};

constexpr const char* NOT_ENOUGH_MEMORY = "not enough memory";

void openLibrary(lua_State* state, const char* name, lua_CFunction open) {
  luaL_requiref(state, name, open, 1);
  lua_pop(state, 1);
}

LuaState*& ownerOf(lua_State* state) { return *static_cast<LuaState**>(lua_getextraspace(state)); }

// Only reached by an error outside any protected call, which the bridge never makes once the
// interpreter is set up; there is no way back into the game from here.
int panic(lua_State* state) {
  const char* message = lua_tostring(state, -1);
  std::fprintf(stderr, "Lua error outside a protected call: %s\n", message ? message : "(no message)");
  std::abort();
}

}  // namespace

LuaState::LuaState() : state_(lua_newstate(&LuaState::allocate, this)) {
  if (!state_) throw std::bad_alloc();
  ownerOf(state_) = this;
  lua_atpanic(state_, &panic);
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
  int status = luaL_loadbufferx(state_, code.data(), code.size(), luaName.c_str(), mode);
  if (status == LUA_OK) {
    runningChunk_ = chunkName;
    stepsLeft_ = STEP_LIMIT / STEP_CHUNK;
    lua_sethook(state_, &LuaState::countSteps, LUA_MASKCOUNT, STEP_CHUNK);
    status = lua_pcall(state_, 0, 1, 0);
    lua_sethook(state_, nullptr, 0, 0);
  }
  if (status != LUA_OK) throw LuaError(popFailure(status, chunkName));
}

std::string LuaState::popFailure(int status, const std::string& chunkName) {
  std::string message = lua_isstring(state_, -1) ? lua_tostring(state_, -1) : "error object is not a string";
  lua_pop(state_, 1);
  // Lua gives no place for a failed allocation (string.rep raises it as a plain runtime error);
  // the chunk's name says whose it was.
  if (status == LUA_ERRMEM || message == NOT_ENOUGH_MEMORY)
    return chunkName + ": " + NOT_ENOUGH_MEMORY + ": chunk " + chunkName + " went past the interpreter's limit of " +
           std::to_string(MEMORY_LIMIT >> 20) + " MiB";
  return message;
}

void* LuaState::allocate(void* owner, void* block, size_t oldSize, size_t newSize) {
  auto* self = static_cast<LuaState*>(owner);
  // Without a block, oldSize tells the kind of object, not a size.
  size_t held = block ? oldSize : 0;
  if (newSize == 0) {
    std::free(block);
    self->memoryInUse_ -= held;
    return nullptr;
  }
  // Lua counts on shrinking never failing, so only growth is checked against the limit.
  if (newSize > held && newSize - held > MEMORY_LIMIT - self->memoryInUse_) return nullptr;
  void* moved = std::realloc(block, newSize);
  if (!moved) return nullptr;
  self->memoryInUse_ = self->memoryInUse_ - held + newSize;
  return moved;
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
