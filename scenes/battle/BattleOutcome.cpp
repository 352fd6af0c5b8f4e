#include "scenes/battle/BattleOutcome.h"

#include <chrono>

#include "battle/BattleFactory.h"
#include "components/PanelCharInfo.h"
#include "components/rewards/PanelBattleResult.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "map/RespawOrchestrator.h"
#include "services/BattleLog.h"
#include "services/BattleService.h"
#include "services/CharService.h"
#include "services/LevelUpNotice.h"
#include "ui/GameSession.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MusicSingleton.h"
#include "ui/PanelUtil.h"

namespace gloomward {

namespace {

// Back to the map, whose character panel shows the experience won; a level risen in the fight is
// shown there. The battle screen goes at the end of the frame, so the panel is put on the home
// screen's canvas, not on the topmost one.
void leave() {
  GameUtil::GoHomeOrDungeon();
  engine::Scene* home = engine::Engine::current().scenes().findScene("Home");
  engine::GameObject* canvas = home ? home->findRoot("Canvas") : nullptr;
  if (auto* character = canvas ? canvas->getComponentInChildren<PanelCharInfo>(true) : nullptr)
    character->UpdatePlayerChar();
  if (!LevelUpNotice::Take()) return;
  engine::GameObject* panel = canvas ? PanelUtil::GetPanel("lv-up") : nullptr;
  if (!panel) return;
  panel->setParent(canvas);
  GameUtil::ZeroLocation(panel);
  LockUtil::LockMap();
  MusicSingleton::Create().PlayAudioEffect("level-up");
}

}  // namespace

void BattleOutcome::KeepLog(const BattleInfo& info, const FightRecord& record, bool won) {
  FightLog fight;
  fight.time =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  fight.difficulty = info.difficult;
  fight.won = won;
  try {
    FighterVO player = BattleFactory::CreatePlayerVO(info);
    FighterVO enemy = BattleFactory::CreateMonsterVO(info);
    fight.player = CharService::GetPlayerChar().nm;  // the player's fighter carries no name
    fight.enemy = enemy.name;
    BattleLogView view;
    ReplayFight(player, enemy, record, view);
    fight.lines = std::move(view.lines);
  } catch (const std::exception& error) {
    engine::Log::error(std::string("The fight's account could not be written: ") + error.what());
    return;
  }
  BattleLog::Add(fight);
}

void BattleOutcome::ShowEnd(const BattleInfo& info, const FightRecord& record, const std::string& deadId) {
  const bool won = deadId != "player";
  KeepLog(info, record, won);
  PanelBattleResult::OnClose = leave;
  if (!won) {
    MusicSingleton::Create().PlayMusic("defeat");
    ShowPanelBattleResult(false, std::nullopt);
    return;
  }
  // Only a fight the server opened for an energy point can be granted; any other (a test's
  // fight) ends without loot rather than with a refusal.
  if (!CharService::TakeOpenedFight(info.seed)) {
    engine::Log::info("A won fight the server did not open is not reported; it gives no loot.");
    MusicSingleton::Create().PlayMusic("victory");
    ShowPanelBattleResult(true, std::nullopt);
    return;
  }
  // The arena's result and a dungeon's kill go with those screens; a map fight is sent here.
  LockUtil::LockWithPanel();
  const std::string hash = info.monsterHash;
  BattleService::Win(info.monster.id, hash, info.difficult, record, [hash](const Loot& loot) {
    LockUtil::Unlock();
    std::string items;
    for (const Slot& slot : loot.loot) items += " " + slot.item.id + "@" + slot.i;
    engine::Log::info("Fight won. exp=" + std::to_string(loot.exp) + " gold=" + std::to_string(loot.gold) +
                      " items:" + items);
    RespawOrchestrator::RemoveMonsterKilled(hash);
    engine::Log::info("Monster removed from the map. hash=" + hash);
    MusicSingleton::Create().PlayMusic("victory");
    if (loot.gold > 0 || loot.HasLoot()) MusicSingleton::Create().PlayAudioEffect("coins");
    ShowPanelBattleResult(true, loot);
  });
}

}  // namespace gloomward
