/*
 * Registers a script command that checks its two words, stores them in GameSession and then loads
 * the pre-battle scene, whose start reads the id from there.
 */
#include "scenes/prebattle/PreBattleScripts.h"

#include <sstream>
#include <string>

#include "engine/app/ScriptPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "scenes/prebattle/PreBattleScene.h"
#include "ui/GameSession.h"

namespace gloomward {
namespace {

std::string openPreBattle(std::string_view rest) {
  std::istringstream words{std::string(rest)};
  std::string id;
  std::string hash;
  // The id must consist of digits, so "-5" and "12a" return the error text before anything is
  // saved. Words after the second are ignored.
  if (!(words >> id >> hash) || id.find_first_not_of("0123456789") != std::string::npos)
    return "open-prebattle expects a monster id (digits) and the monster's hash";
  GameSession::save(GameSession::MONSTER_ID, id);
  GameSession::save(GameSession::MONSTER_HASH, hash);
  GameSession::save(GameSession::BATTLE_TYPE, "monster");
  engine::Engine::current().scenes().load(PreBattleScene::SCENE, engine::LoadMode::Additive);
  return {};
}

}  // namespace

void addPreBattleScriptCommand() { engine::ScriptPlayer::addCommand("open-prebattle", openPreBattle); }

}  // namespace gloomward
