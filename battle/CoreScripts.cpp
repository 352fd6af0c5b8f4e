/*
 * Compiles the core scripts to bytecode once per resource folder and runs that bytecode in each
 * interpreter given to LoadInto, so only the first one for a folder pays for reading and parsing.
 * The order of CoreScripts::NAMES is also the order in which the scripts run.
 */
#include "battle/CoreScripts.h"

#include <lua.hpp>

#include <filesystem>
#include <map>
#include <vector>

#include "battle/LuaError.h"
#include "battle/LuaState.h"
#include "engine/core/Engine.h"
#include "ui/GameUtil.h"

namespace gloomward {

namespace {

struct CompiledScript {
  std::string chunkName;
  std::string bytecode;
};

// lua_dump delivers the bytecode in pieces, so each is added to the end; returning 0 tells it to
// go on.
int appendTo(lua_State*, const void* bytes, size_t size, void* out) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
  return 0;
}

CompiledScript compile(const char* name) {
  std::string chunkName = std::string(name) + ".txt";
  std::string source = GameUtil::LoadText(std::string("LUA/") + name);
  // Serves only to compile: the chunk is never run here, so no fighters or client functions are
  // needed.
  LuaState scratch;
  lua_State* state = scratch.get();
  std::string luaName = "=" + chunkName;
  if (luaL_loadbufferx(state, source.data(), source.size(), luaName.c_str(), "t") != LUA_OK)
    throw LuaError(lua_tostring(state, -1));
  CompiledScript script{chunkName, {}};
  // Debug information stays in: runtime errors must still name the script and line.
  lua_dump(state, &appendTo, &script.bytecode, 0);
  return script;
}

const std::vector<CompiledScript>& compiledScripts() {
  // Main thread only, like every interpreter; keyed by folder so another engine's scripts
  // are never mistaken for these.
  static std::map<std::filesystem::path, std::vector<CompiledScript>> byRoot;
  const std::filesystem::path& root = engine::Engine::current().resources().root();
  auto found = byRoot.find(root);
  if (found != byRoot.end()) return found->second;
  std::vector<CompiledScript> scripts;
  // The list is completed before it enters the map, so a script that fails to compile leaves no
  // partial entry behind and the next call starts afresh.
  for (const char* name : CoreScripts::NAMES) scripts.push_back(compile(name));
  return byRoot.emplace(root, std::move(scripts)).first->second;
}

}  // namespace

void CoreScripts::LoadInto(LuaState& state) {
  for (const CompiledScript& script : compiledScripts()) {
    state.runOwnBytecode(script.bytecode, script.chunkName);
    lua_pop(state.get(), 1);
  }
}

}  // namespace gloomward
