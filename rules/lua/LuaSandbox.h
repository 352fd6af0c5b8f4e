#pragma once

struct lua_State;

namespace gloomward {

// What effect code may reach in an interpreter, with nothing that would let it escape the limits
// of LuaState:
// - base (without load, loadfile, dofile, print, collectgarbage and rawset; setmetatable refuses
//   a __gc metamethod, which would run outside any chunk), string, table and math. No io, os,
//   debug, package, coroutine or utf8.
// - metatables of strings cannot be read or changed.
// - library functions whose work instructions do not show charge it as steps: string.rep by count
//   and size, find, match, gmatch and gsub by PatternCost, plain find by subject times pattern,
//   tonumber and string arithmetic by length, table.insert, remove, move, sort and concat by the
//   entries they walk.
void openSandbox(lua_State* state);

// Pushes a fresh environment for one effect chunk: reads see the globals, "_G" is the
// environment itself, and setting a global fails with a script error.
void pushEffectEnvironment(lua_State* state);

}  // namespace gloomward
