#include "scenes/battle/BattleScene.h"

#include "ui/GameSession.h"

namespace gloomward {

void BattleScene::SetEnemy(const MonsterBattle& monster, int difficulty) {
  auto info = MakeBattleInfo(GameSession::getString("battle-type"), monster, difficulty,
                             GameSession::getString("monster-hash"), GameSession::getString("battle-id"));
  if (info) info_ = std::move(info);
}

const std::optional<BattleInfo>& BattleScene::Info() { return info_; }

void BattleScene::ClearInfo() { info_.reset(); }

}  // namespace gloomward
