/*
 * Runs the core scripts into an interpreter from bytecode shared by the whole process. LoadInto
 * gets the list from compiledScripts, which has compileAll build it from the host's texts the
 * first time a place is seen.
 */
#include "rules/lua/CoreScripts.h"

#include <lua.hpp>
#include <map>
#include <mutex>
#include <vector>

#include "rules/lua/LuaHost.h"
#include "rules/lua/LuaState.h"

namespace gloomward {

namespace {

struct CompiledScript {
  std::string chunkName;
  std::string bytecode;
};

std::vector<CompiledScript> compileAll(LuaHost& host) {
  std::vector<CompiledScript> scripts;
  for (const char* name : CoreScripts::NAMES) {
    std::string chunkName = std::string(name) + ".txt";
    std::string bytecode = LuaState::compile(host.coreScriptText(name), chunkName);
    scripts.push_back({std::move(chunkName), std::move(bytecode)});
  }
  return scripts;
}

// Keyed by the host's place, so another folder's scripts are never mistaken for these.
const std::vector<CompiledScript>& compiledScripts() {
  static std::mutex mutex;
  static std::map<std::string, std::vector<CompiledScript>> byPlace;
  LuaHost& host = LuaHost::current();
  std::string place = host.coreScriptPlace();
  // Held while compiling too, so a second thread waits for the result; the host must not load core
  // scripts from within coreScriptText.
  std::lock_guard lock(mutex);
  auto found = byPlace.find(place);
  if (found != byPlace.end()) return found->second;
  // If compiling throws, nothing is stored and the next call tries again. Map entries stay in
  // place, so the reference outlasts the lock.
  return byPlace.emplace(std::move(place), compileAll(host)).first->second;
}

}  // namespace

void CoreScripts::LoadInto(LuaState& state) {
  for (const CompiledScript& script : compiledScripts()) {
    state.runOwnBytecode(script.bytecode, script.chunkName);
    // Drops the one result each script leaves.
    lua_pop(state.get(), 1);
  }
}

}  // namespace gloomward
