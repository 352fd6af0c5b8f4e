/*
 * Connects the shared script interpreters to the running client: each override forwards one
 * request to the log, sound, resource, catalogue or item code. The class has no data of its own,
 * so each answer reflects the client's state at the moment of the call.
 */
#include "battle/ClientLuaHost.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "repository/SkillsRepository.h"
#include "services/SkillQueries.h"
#include "ui/GameUtil.h"
#include "ui/LogDialog.h"
#include "ui/MusicSingleton.h"

namespace gloomward {

void ClientLuaHost::Install() { LuaHost::install(std::make_unique<ClientLuaHost>()); }

void ClientLuaHost::log(Level level, std::string_view line) {
  switch (level) {
    case Level::Info:
      LogDialog::Log(std::string(line));
      break;
    case Level::Error:
      // The log's error entry takes an exception object, so the line is wrapped in one; nothing is
      // thrown here.
      LogDialog::Error(std::runtime_error(std::string(line)));
      break;
    case Level::Trace:
      LogDialog::Trace(std::string(line));
      break;
  }
}

// Without a sound manager (tests, a machine without audio set up yet) effects stay silent.
void ClientLuaHost::playSound(std::string_view name) {
  if (MusicSingleton* sounds = MusicSingleton::instance.get()) sounds->PlayAudioEffect(std::string(name));
}

std::string ClientLuaHost::coreScriptText(const std::string& name) { return GameUtil::LoadText("LUA/" + name); }

// Asks for the current engine at each call, as the folder belongs to the engine and not to this
// host.
std::string ClientLuaHost::coreScriptPlace() { return engine::Engine::current().resources().root().string(); }

const Skill* ClientLuaHost::findSkill(const std::string& id) { return SkillsRepository::GetSkill(id); }

bool ClientLuaHost::skillAble(const Skill& skill) { return AbleToUse(skill); }

}  // namespace gloomward
