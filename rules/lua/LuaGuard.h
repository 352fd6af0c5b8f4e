#pragma once

#include <cstdio>
#include <exception>
#include <lua.hpp>

namespace gloomward {

// Wraps a C function for the interpreter: a C++ exception must not cross Lua's C frames, so
// one thrown inside becomes a script error with its message, raised once no C++ object lives.
template <lua_CFunction F>
int guarded(lua_State* state) {
  char message[256];
  try {
    return F(state);
  } catch (const std::exception& error) {
    std::snprintf(message, sizeof message, "%s", error.what());
  }
  return luaL_error(state, "%s", message);
}

}  // namespace gloomward
