/*
 * Generates the fight's random numbers and hands them to Lua by replacing math.random with a C
 * function that carries the generator's address as an upvalue. Script calls and C++ calls advance
 * the same state_, so one extra draw shifts the results after it.
 */
#include "rules/battle/FightRandom.h"

#include <lua.hpp>

namespace gloomward {
namespace {

// math.random(), math.random(m) in [1, m], math.random(m, n) in [m, n], as Lua's own.
int random(lua_State* state) {
  auto* generator = static_cast<FightRandom*>(lua_touserdata(state, lua_upvalueindex(1)));
  const int arguments = lua_gettop(state);
  if (arguments == 0) {
    lua_pushnumber(state, generator->Unit());
    return 1;
  }
  lua_Integer low = 1;
  lua_Integer high = 0;
  if (arguments == 1) {
    high = luaL_checkinteger(state, 1);
  } else if (arguments == 2) {
    low = luaL_checkinteger(state, 1);
    high = luaL_checkinteger(state, 2);
  } else {
    return luaL_error(state, "wrong number of arguments");
  }
  luaL_argcheck(state, low <= high, arguments, "interval is empty");
  // Unsigned subtraction keeps the widest interval from overflowing; for that one, span + 1 would
  // wrap to 0 and Below would divide by zero, so a raw draw serves.
  const uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
  const uint64_t offset = span == UINT64_MAX ? generator->Next() : generator->Below(span + 1);
  lua_pushinteger(state, static_cast<lua_Integer>(static_cast<uint64_t>(low) + offset));
  return 1;
}

}  // namespace

uint64_t FightRandom::Next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53.
double FightRandom::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

uint64_t FightRandom::Below(uint64_t count) {
  // Rejects the few draws past the last whole multiple of count, so every result is as likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % count;
  // With count 10, UINT64_MAX % 10 is 5, so the top six draws (limit up to UINT64_MAX) are thrown
  // away.
  uint64_t draw = Next();
  while (draw >= limit) draw = Next();
  return draw % count;
}

void FightRandom::InstallInto(lua_State* state) {
  lua_getglobal(state, LUA_MATHLIBNAME);
  lua_pushlightuserdata(state, this);
  lua_pushcclosure(state, &random, 1);
  lua_setfield(state, -2, "random");
  lua_pushnil(state);
  lua_setfield(state, -2, "randomseed");
  lua_pop(state, 1);
}

}  // namespace gloomward
