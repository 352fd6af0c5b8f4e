#include "scenes/battle/BattleScene.h"

#include <cstdio>
#include <random>
#include <sstream>

#include "battle/BattleFactory.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/FillBar.h"
#include "engine/ui/Label.h"
#include "repository/MonsterRepository.h"
#include "rules/battle/Battle.h"
#include "rules/battle/FightClock.h"
#include "rules/battle/Fighters.h"
#include "scenes/battle/BattleScreenView.h"
#include "services/CharService.h"
#include "ui/DialogUtil.h"
#include "ui/GameSession.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using Texts = MultilanguageRepository;

namespace {

void showBar(BattleScene::FighterBars& bars, const FighterVO& fighter, float manaScale) {
  bars.life->value = fighter.hpMax > 0 ? static_cast<float>(fighter.hp) / static_cast<float>(fighter.hpMax) : 0;
  bars.lifeText->text = std::to_string(fighter.hp) + " / " + std::to_string(fighter.hpMax);
  bars.mana->value = std::min(1.0f, fighter.mana / manaScale);
  bars.manaText->text = std::to_string(static_cast<int>(fighter.mana)) + " / " + std::to_string(FighterVO::MAX_MANA);
}

// The remaining seconds as the cell shows them, "{0:##.#}": one decimal, no leading zero.
std::string remaining(float seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  std::string shown = text;
  if (shown.starts_with("0.")) shown.erase(0, 1);
  return shown;
}

std::string caption(const BattleScreenView::Cell& cell) {
  if (!cell.skill) return "";
  std::string text = localised(cell.skill->nm);
  if (cell.cooldown && !cell.cooldown->IsConcluded()) text += "\n" + remaining(cell.cooldown->GetRemaining());
  if (cell.usesLeft) text += "\n" + Texts::GetValue("battle_uses_left", *cell.usesLeft);
  return text;
}

}  // namespace

void BattleScene::SetEnemy(const MonsterBattle& monster, int difficulty, uint64_t seed) {
  auto info = MakeBattleInfo(GameSession::getString("battle-type"), monster, difficulty,
                             GameSession::getString("monster-hash"), GameSession::getString("battle-id"), seed);
  if (info) info_ = std::move(info);
}

const std::optional<BattleInfo>& BattleScene::Info() { return info_; }

void BattleScene::ClearInfo() { info_.reset(); }

BattleScene::BattleScene() = default;
BattleScene::~BattleScene() = default;

void BattleScene::start() {
  LockUtil::LockMap();
  if (!info_) {
    DialogUtil::ShowConnectionDialog();
    return;
  }
  try {
    FighterVO player = BattleFactory::CreatePlayerVO(*info_);
    FighterVO enemy = BattleFactory::CreateMonsterVO(*info_);
    record_.seed = info_->seed;
    record_.playerId = player.id;
    record_.enemyId = enemy.id;
    record_.playerLevel = CharService::GetLvFromExp(CharService::GetPlayerChar().exp);
    record_.difficulty = info_->difficult;
    view_ = std::make_unique<BattleScreenView>(enemy.name, player.skillBuild, LINES_SHOWN);
    battle_ = std::make_unique<Battle>(*view_, record_.seed);
    battle_->SetFighters(std::move(player), std::move(enemy));
    clock_ = std::make_unique<FightClock>(*battle_);
    battle_->Start();
  } catch (const std::exception& error) {
    Fail(error.what());
    return;
  }
  enemyBars.name->text = battle_->GetEnemy().name;
  Refresh();
}

void BattleScene::update() {
  if (!battle_ || failed_) return;
  const float elapsed = engine::Clock::current().deltaTime();
  if (battle_->started()) {
    record_.frames.push_back(elapsed);
    view_->Pass(elapsed);
    try {
      clock_->Frame(elapsed);
    } catch (const std::exception& error) {
      Fail(error.what());
      return;
    }
  }
  Refresh();
}

void BattleScene::SkillClick(int cell) {
  if (!battle_ || failed_ || LockUtil::locked) return;
  const BattleScreenView::Cell& tapped = view_->cells[cell];
  if (!tapped.Free()) return;
  record_.taps.push_back({record_.frames.size(), tapped.skill->id});
  try {
    battle_->ExecuteSkill(*tapped.skill);
  } catch (const std::exception& error) {
    Fail(error.what());
    return;
  }
  Refresh();
}

void BattleScene::HomeClick() { GameUtil::GoHome(); }

void BattleScene::Fail(const std::string& what) {
  failed_ = true;
  if (battle_) {
    battle_->Stop();
    if (clock_) Refresh();  // the cells show they no longer take taps
  }
  engine::Log::error("Battle stopped on a script error: " + what);
  DialogUtil::Ok(
      Texts::GetValue("battle_error_title"), Texts::GetValue("battle_error_text"), [] { GameUtil::GoHome(); }, true);
}

void BattleScene::Refresh() {
  showBar(enemyBars, battle_->GetEnemy(), FighterVO::MAX_MANA);
  showBar(playerBars, battle_->GetPlayer(), FighterVO::MAX_MANA);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", clock_ ? clock_->fightSeconds() : 0.0f);
  clock->text = Texts::GetValue("battle_time", std::string(seconds));
  lines->text = view_->Text();
  for (int i = 0; i < SKILL_CELLS; ++i) {
    const auto& cell = view_->cells[i];
    skillButtons[i]->interactable = cell.Free() && battle_->started();
    if (engine::Label* label = Theme::buttonCaption(skillButtons[i]->gameObject())) label->text = caption(cell);
  }
  if (view_->dead && !ended_) {
    ended_ = true;
    if (OnEnd) {
      OnEnd(*info_, record_, *view_->dead);
      return;
    }
    const std::string& enemy = battle_->GetEnemy().name;
    result->text =
        *view_->dead == "player" ? Texts::GetValue("battle_defeat", enemy) : Texts::GetValue("battle_victory", enemy);
    endPanel->setActive(true);
  }
}

void addBattleScriptCommand() {
  engine::ScriptPlayer::addCommand("battle", [](std::string_view rest) -> std::string {
    std::istringstream in{std::string(rest)};
    int id = 0;
    int difficulty = 0;
    if (!(in >> id >> difficulty) || difficulty < 1 || difficulty > 5)
      return "battle expects a monster id and a difficulty 1..5";
    for (const MonsterBattle& monster : MonsterRepository::GetMonsters()) {
      if (monster.id != id) continue;
      GameSession::save("battle-type", "monster");
      GameSession::save("monster-id", std::to_string(id));
      GameSession::save("monster-hash", "script");
      BattleScene::SetEnemy(PowerUpMonster(monster, difficulty), difficulty, std::random_device{}());
      engine::Engine::current().scenes().load("Battle", engine::LoadMode::Additive);
      return {};
    }
    return "no monster " + std::to_string(id) + " in the catalogue";
  });
}

}  // namespace gloomward
