#pragma once

#include "rules/lua/LuaHost.h"

namespace gloomward {

// The client's side of the interpreters: lines go to the in-game log (errors also to the
// engine's error log), sounds to the sound manager when there is one, core scripts are the text
// resources "LUA/" + name of the running engine, skills come from the catalogue and are tested
// against the player's equipped items.
class ClientLuaHost : public LuaHost {
 public:
  // Makes this the host of every interpreter; the program and its tests call it at start-up.
  static void Install();

  void log(Level level, std::string_view line) override;
  void playSound(std::string_view name) override;
  std::string coreScriptText(const std::string& name) override;
  std::string coreScriptPlace() override;
  const Skill* findSkill(const std::string& id) override;
  bool skillAble(const Skill& skill) override;
};

}  // namespace gloomward
