#include "rules/lua/LuaSandbox.h"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <lua.hpp>
#include <string_view>
#include <utility>

#include "rules/lua/LuaState.h"
#include "rules/lua/PatternCost.h"

namespace gloomward {

namespace {

constexpr const char* EFFECT_ENVIRONMENT = "effect environment";
constexpr const char* LOCKED = "locked";
constexpr int64_t MOST = std::numeric_limits<int64_t>::max();

// Base functions that would let effect code compile or read code of its own choosing, write
// outside the interpreter, steer the collector or go around a metatable's guard.
constexpr const char* REMOVED_BASE_FUNCTIONS[] = {"load",  "loadfile",       "dofile", "require",
                                                  "print", "collectgarbage", "rawset"};

// The string metatable's arithmetic, which turns its operands into numbers.
constexpr const char* STRING_ARITHMETIC[] = {"__add", "__sub", "__mul", "__mod", "__pow", "__div", "__idiv", "__unm"};

int64_t product(int64_t a, int64_t b) { return b != 0 && a > MOST / b ? MOST : a * b; }

int64_t bytesToSteps(int64_t bytes) { return bytes / LuaState::BYTES_PER_STEP + 1; }

size_t stringLength(lua_State* state, int arg) {
  size_t length = 0;
  luaL_checklstring(state, arg, &length);
  return length;
}

// Entries from `first` to `last`, none when the range is empty.
int64_t span(lua_Integer first, lua_Integer last) {
  if (last < first) return 1;
  return static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first) >= static_cast<lua_Unsigned>(MOST)
             ? MOST
             : static_cast<int64_t>(last - first) + 1;
}

// Each cost reads the arguments as the library function will and answers its steps.
using Cost = int64_t (*)(lua_State*);

int64_t repCost(lua_State* state) {
  const int64_t piece = static_cast<int64_t>(stringLength(state, 1));
  const lua_Integer count = luaL_checkinteger(state, 2);
  size_t separator = 0;
  luaL_optlstring(state, 3, "", &separator);
  if (count <= 0) return 1;
  return count + bytesToSteps(product(count, piece + static_cast<int64_t>(separator)));
}

bool plainFind(lua_State* state, std::string_view pattern) {
  return lua_toboolean(state, 4) || pattern.find_first_of("^$*+?.([%-") == std::string_view::npos;
}

template <bool FIND, bool ANCHORABLE>
int64_t matchCost(lua_State* state) {
  const int64_t subject = static_cast<int64_t>(stringLength(state, 1));
  size_t length = 0;
  const char* text = luaL_checklstring(state, 2, &length);
  const std::string_view pattern(text, length);
  if constexpr (FIND) {
    if (plainFind(state, pattern)) return bytesToSteps(product(subject + 1, static_cast<int64_t>(length) + 1));
  }
  return patternCost(subject, pattern, ANCHORABLE);
}

// Reading a number out of text, or text out of a number, walks every byte.
int64_t lengthsCost(lua_State* state) {
  int64_t bytes = 0;
  for (int arg = 1; arg <= lua_gettop(state); ++arg) {
    if (lua_type(state, arg) == LUA_TSTRING) bytes += static_cast<int64_t>(lua_rawlen(state, arg));
  }
  return bytesToSteps(bytes);
}

// table.insert(t, pos, v) and table.remove(t, pos) shift the entries after pos.
template <int SHIFTING_ARGUMENTS>
int64_t shiftCost(lua_State* state) {
  if (lua_gettop(state) < SHIFTING_ARGUMENTS) return 1;
  const lua_Integer entries = luaL_len(state, 1);
  return entries < 1 ? 1 : entries;
}

int64_t moveCost(lua_State* state) { return span(luaL_checkinteger(state, 2), luaL_checkinteger(state, 3)); }

int64_t sortCost(lua_State* state) {
  const lua_Integer entries = luaL_len(state, 1);
  if (entries < 2) return 1;
  return product(entries, std::bit_width(static_cast<uint64_t>(entries)));
}

int64_t concatCost(lua_State* state) {
  const lua_Integer first = luaL_optinteger(state, 3, 1);
  const lua_Integer last = lua_isnoneornil(state, 4) ? luaL_len(state, 1) : luaL_checkinteger(state, 4);
  return span(first, last);
}

// The library function in upvalue 1 runs in this frame, as if called itself: its messages
// keep the caller's line and the function's name.
template <Cost COST>
int charged(lua_State* state) {
  LuaState::charge(state, COST(state));
  return lua_tocfunction(state, lua_upvalueindex(1))(state);
}

// A finalizer would run whenever the collector gets to it, also while the interpreter closes,
// where no chunk's limit holds.
int setmetatableWithoutFinalizer(lua_State* state) {
  if (lua_type(state, 2) == LUA_TTABLE) {
    lua_pushliteral(state, "__gc");
    const bool finalizer = lua_rawget(state, 2) != LUA_TNIL;
    lua_pop(state, 1);
    if (finalizer) return luaL_error(state, "setmetatable: effect code may not set a __gc metamethod");
  }
  return lua_tocfunction(state, lua_upvalueindex(1))(state);
}

int refuseGlobalWrite(lua_State* state) {
  const char* name = lua_type(state, 2) == LUA_TSTRING ? lua_tostring(state, 2) : luaL_typename(state, 2);
  return luaL_error(state, "effect code may not set the global '%s'; use a local", name);
}

void openLibrary(lua_State* state, const char* name, lua_CFunction open) {
  luaL_requiref(state, name, open, 1);
  lua_pop(state, 1);
}

// Replaces table[name] (table at the top of the stack) with `wrapper`, the original as its upvalue.
void wrap(lua_State* state, const char* name, lua_CFunction wrapper) {
  lua_getfield(state, -1, name);
  lua_pushcclosure(state, wrapper, 1);
  lua_setfield(state, -2, name);
}

void wrapLibrary(lua_State* state, const char* library,
                 std::initializer_list<std::pair<const char*, lua_CFunction>> functions) {
  lua_getglobal(state, library);
  for (const auto& [name, wrapper] : functions) wrap(state, name, wrapper);
  lua_pop(state, 1);
}

void guardStrings(lua_State* state) {
  lua_pushliteral(state, "");
  lua_getmetatable(state, -1);
  for (const char* name : STRING_ARITHMETIC) wrap(state, name, &charged<&lengthsCost>);
  lua_pushstring(state, LOCKED);
  lua_setfield(state, -2, "__metatable");
  lua_pop(state, 2);
}

void registerEffectEnvironment(lua_State* state) {
  luaL_newmetatable(state, EFFECT_ENVIRONMENT);
  lua_pushglobaltable(state);
  lua_setfield(state, -2, "__index");
  lua_pushcfunction(state, &refuseGlobalWrite);
  lua_setfield(state, -2, "__newindex");
  lua_pushstring(state, LOCKED);
  lua_setfield(state, -2, "__metatable");
  lua_pop(state, 1);
}

}  // namespace

void openSandbox(lua_State* state) {
  openLibrary(state, LUA_GNAME, luaopen_base);
  openLibrary(state, LUA_STRLIBNAME, luaopen_string);
  openLibrary(state, LUA_TABLIBNAME, luaopen_table);
  openLibrary(state, LUA_MATHLIBNAME, luaopen_math);
  for (const char* name : REMOVED_BASE_FUNCTIONS) {
    lua_pushnil(state);
    lua_setglobal(state, name);
  }
  lua_pushglobaltable(state);
  wrap(state, "setmetatable", &setmetatableWithoutFinalizer);
  wrap(state, "tonumber", &charged<&lengthsCost>);
  lua_pop(state, 1);
  wrapLibrary(state, LUA_STRLIBNAME,
              {{"rep", &charged<&repCost>},
               {"find", &charged<&matchCost<true, true>>},
               {"match", &charged<&matchCost<false, true>>},
               {"gmatch", &charged<&matchCost<false, false>>},
               {"gsub", &charged<&matchCost<false, true>>}});
  wrapLibrary(state, LUA_TABLIBNAME,
              {{"insert", &charged<&shiftCost<3>>},
               {"remove", &charged<&shiftCost<2>>},
               {"move", &charged<&moveCost>},
               {"sort", &charged<&sortCost>},
               {"concat", &charged<&concatCost>}});
  guardStrings(state);
  registerEffectEnvironment(state);
}

void pushEffectEnvironment(lua_State* state) {
  lua_createtable(state, 0, 1);
  lua_pushvalue(state, -1);
  lua_setfield(state, -2, "_G");
  luaL_setmetatable(state, EFFECT_ENVIRONMENT);
}

}  // namespace gloomward
