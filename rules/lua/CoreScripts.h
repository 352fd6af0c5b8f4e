#pragma once

#include <array>
#include <string>

namespace gloomward {

class LuaState;

// The eight scripts that hold the battle rules, run in this order into every new interpreter.
// Each is compiled once per process and place of the host (LuaHost::coreScriptPlace), then
// loaded from that bytecode.
class CoreScripts {
 public:
  static constexpr std::array<const char*, 8> NAMES = {"fighter",    "math",          "formula",   "battle-core",
                                                       "skill-core", "skill-effects", "scheduler", "skill-status"};

  // Runs every script in `state`, each as the chunk name + ".txt". A missing script throws
  // "Text not found location=LUA/" + name; a failing one throws LuaError.
  static void LoadInto(LuaState& state);
};

}  // namespace gloomward
