/*
 * Runs the fight screen between the player and the rules' Battle. SetEnemy fills a static slot,
 * the opened scene builds both fighters from it, and from then on frame times and skill taps go
 * into the Battle, which answers through the BattleView methods that draw bars, texts and motions.
 * Each frame and tap is recorded before the Battle gets it, so the record can replay the fight. A
 * death is only noted when the Battle reports it and is acted on once the step has returned. An
 * exception from such a step stops the fight and leads home through a dialog.
 */
#include "scenes/battle/BattleScene.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>

#include "battle/BattleFactory.h"
#include "components/skills/SkillCellComponent.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/core/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/FillBar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "repository/CharRepository.h"
#include "repository/MonsterRepository.h"
#include "rules/battle/Battle.h"
#include "rules/battle/FightClock.h"
#include "rules/battle/Fighters.h"
#include "scenes/battle/BattleEffects.h"
#include "scenes/battle/BattleTestMode.h"
#include "scenes/battle/FighterStatusPanel.h"
#include "scenes/battle/PanelBuildSkillBattle.h"
#include "scenes/battle/SkillUsedComponent.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"
#include "services/RaceType.h"
#include "ui/DialogUtil.h"
#include "ui/EventManager.h"
#include "ui/GameSession.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/MusicSingleton.h"

namespace gloomward {

using Texts = MultilanguageRepository;

namespace {

// The share is clamped for the bar alone, and a maximum of 0 gives an empty bar. The numbers drop
// the fraction: 37.9 of 100 fills 0.379 of the bar and reads "37 / 100".
void showBar(BattleScene::Bar& bar, double value, int max) {
  if (engine::FillBar* fill = bar.bar.get())
    fill->value = max > 0 ? std::clamp(static_cast<float>(value / max), 0.0f, 1.0f) : 0;
  if (engine::Label* numbers = bar.numbers.get())
    numbers->text = std::to_string(static_cast<long long>(value)) + " / " + std::to_string(max);
}

// Motions are skipped when the player has switched animations off; the fight itself does not
// depend on them.
void play(engine::Animator* animator, const char* state, int layer) {
  if (animator && MusicSingleton::IsAnimationsEnable()) animator->play(state, layer);
}

void sound(const std::string& name) { MusicSingleton::Create().PlayAudioEffect(name); }

// The local player's portrait; the plain figure for a fight without a loaded character.
std::string portraitOfPlayer() {
  const PlayerChar* hero = CharRepository::GetPlayerChar();
  if (!hero) return "Images/ui/avatar";
  // Caught here because start would otherwise treat an exception over a mere portrait as a failed
  // fight.
  try {
    return GameUtil::LoadImage("Portraits", RaceType::GetRaceType(hero->race).GetPvpImage(IsMale(*hero)));
  } catch (const std::exception&) {
    return "Images/ui/avatar";
  }
}

// The hook wins over the slot's own fighters. SetEnemy clears it, so it has to be set after that
// call.
BattleScene::Fighters fightersOf(const BattleInfo& info) {
  if (BattleScene::MakeFighters) return BattleScene::MakeFighters(info);
  return {BattleFactory::CreatePlayerVO(info), BattleFactory::CreateMonsterVO(info)};
}

}  // namespace

void BattleScene::SetEnemy(const MonsterBattle& monster, int difficulty, uint64_t seed) {
  auto info = MakeBattleInfo(GameSession::getString("battle-type"), monster, difficulty,
                             GameSession::getString("monster-hash"), GameSession::getString("battle-id"), seed);
  // An early return leaves both the earlier fight and its MakeFighters hook in place.
  if (!info) return;
  info_ = std::move(info);
  MakeFighters = nullptr;
}

const std::optional<BattleInfo>& BattleScene::Info() { return info_; }

void BattleScene::ClearInfo() { info_.reset(); }

BattleScene::BattleScene() = default;
BattleScene::~BattleScene() = default;

void BattleScene::start() {
  LockUtil::LockMap();
  // Listening begins before the slot is checked; SkillClick ignores taps while there is no started
  // Battle, and onDestroy ends the listening in every case.
  EventManager::StartListening(EventManager::SKILL_CLICK, this, &BattleScene::SkillClick);
  if (!info_) {
    DialogUtil::ShowConnectionDialog();
    return;
  }
  try {
    // Both fighters are moved into the Battle further down, so their ids, name and skill build are
    // read before that.
    auto [player, enemy] = fightersOf(*info_);
    record_.seed = info_->seed;
    record_.playerId = player.id;
    record_.enemyId = enemy.id;
    // Without a loaded character the record keeps its default level.
    if (CharRepository::GetPlayerChar())
      record_.playerLevel = CharService::GetLvFromExp(CharService::GetPlayerChar().exp);
    record_.difficulty = info_->difficult;
    if (engine::Image* picture = monsterImage.get()) picture->picture = "monster-imgs/" + info_->monster.img;
    if (engine::Label* name = monsterName.get()) name->text = enemy.name;
    if (engine::Image* picture = charImage.get()) picture->picture = portraitOfPlayer();
    if (PanelBuildSkillBattle* panel = panelBuild.get()) panel->LoadBuild(player.skillBuild);
    // The Battle gets the same seed as the record, so that a replay draws the same random numbers,
    // and this screen as its view.
    battle_ = std::make_unique<Battle>(*this, record_.seed);
    battle_->SetFighters(std::move(player), std::move(enemy));
    // The mana the fighter starts with shows from the first step on.
    showBar(manaBar, 0, FighterVO::MAX_MANA);
    // ShowClock reads clock_, so the clock is made before it is shown. Start is still inside the
    // try, so an exception from it also ends in Fail.
    clock_ = std::make_unique<FightClock>(*battle_);
    ShowClock();
    battle_->Start();
  } catch (const std::exception& error) {
    Fail(error.what());
    return;
  }
  MusicSingleton::Create().PlayMusic("battle");
  LockUtil::Unlock();
}

void BattleScene::update() {
  // A frame the Battle does not take must not enter the record, or a replay would run through time
  // the fight never had.
  if (!battle_ || failed_ || !battle_->started()) return;
  const float elapsed = engine::Clock::current().deltaTime();
  // Stored before the step, so the frame in which a script fails is in the record too.
  record_.frames.push_back(elapsed);
  try {
    clock_->Frame(elapsed);
  } catch (const std::exception& error) {
    Fail(error.what());
    return;
  }
  ShowClock();
  // The step above may have reported a death; by now the Battle has finished with it.
  EndOnce();
}

void BattleScene::onDestroy() {
  EventManager::StopListening(EventManager::SKILL_CLICK, this, &BattleScene::SkillClick);
}

void BattleScene::SkillClick() {
  const Skill* skill = GameSession::getObjectAs<Skill>(GameSession::SKILL_CLICKED);
  if (!skill || !battle_ || failed_ || !battle_->started()) return;
  // The number of frames so far gives the tap its place in time: after 120 frames it is stored
  // with 120, which puts it between the frames of index 119 and 120. It has to be stored before
  // ExecuteSkill for the record to hold a tap that fails.
  record_.taps.push_back({record_.frames.size(), skill->id});
  try {
    battle_->ExecuteSkill(*skill);
  } catch (const std::exception& error) {
    Fail(error.what());
    return;
  }
  EndOnce();
}

void BattleScene::HomeClick() { GameUtil::GoHome(); }

void BattleScene::Fail(const std::string& what) {
  // Closes update and SkillClick for good. As both return right after Fail, a failed fight never
  // reaches EndOnce, and the end hook is not called.
  failed_ = true;
  // There is no Battle yet when building the fighters is what failed.
  if (battle_) battle_->Stop();
  engine::Log::error("Battle stopped on a script error: " + what);
  DialogUtil::Ok(
      Texts::GetValue("battle_error_title"), Texts::GetValue("battle_error_text"), [] { GameUtil::GoHome(); }, true);
}

void BattleScene::ShowClock() {
  // A step is a tenth of a second: 125 steps are 12,500 ms.
  if (engine::Label* clock = timer.get())
    clock->text = GameUtil::GetTimeSpanMS(std::chrono::milliseconds(clock_->highSteps() * 100));
}

void BattleScene::EndOnce() {
  // dead_ stays set, so ended_ is what keeps the end from running twice. It is set before the hook
  // is called, so a hook that leads back here finds the end already done.
  if (!dead_ || ended_) return;
  ended_ = true;
  if (OnEnd) {
    // The hook gets the fight straight from the slot, so the slot must still be filled when the
    // fight ends.
    OnEnd(*info_, record_, *dead_);
    return;
  }
  const std::string& enemy = battle_->GetEnemy().name;
  if (engine::Label* line = result.get())
    line->text =
        *dead_ == "player" ? Texts::GetValue("battle_defeat", enemy) : Texts::GetValue("battle_victory", enemy);
  if (engine::GameObject* panel = endPanel.get()) panel->setActive(true);
}

// Called by the Battle in the middle of its own step, so it only notes the id; update or
// SkillClick goes on to EndOnce afterwards.
void BattleScene::ShowEnd(const std::string& deadId) { dead_ = deadId; }

void BattleScene::UpdatePlayerManaUI(double mana) { showBar(manaBar, mana, FighterVO::MAX_MANA); }

void BattleScene::UpdatePlayerHpUI(int hp, int hpMax) { showBar(hpBar, hp, hpMax); }

void BattleScene::UpdateMonsterHpUI(int hp, int hpMax) { showBar(monsterHpBar, hp, hpMax); }

// isMonster names the side on which the text appears, and picks that side's sound. A critical hit
// or a dodge adds a second sound to it.
void BattleScene::ExecuteDamage(const BattleAction& action, bool isMonster) {
  sound(isMonster ? "monster" : "hero");
  if (*action.type == ActionType::CRITICAL) sound("critical");
  if (*action.type == ActionType::DODGE) sound("dodge");
  if (TextDamageEffect* effect = (isMonster ? monsterTextEffect : playerTextEffect).get()) effect->Show(action);
}

void BattleScene::PlayCharAttack() { play(charAnimator.get(), "attack", 0); }

void BattleScene::PlayMonsterAttack() { play(monsterAnimator.get(), "attack", 0); }

void BattleScene::PlayCharBlood() { play(charAnimator.get(), "red", 1); }

void BattleScene::PlayMonsterBlood() {
  play(monsterAnimator.get(), "red", 1);
  // The burst does not go through play, so the animation setting is checked here again.
  if (HitEffect* hit = monsterHitEffect.get(); hit && MusicSingleton::IsAnimationsEnable()) hit->Play();
}

void BattleScene::ShowEnemySkill(const Skill& skill) {
  if (SkillUsedComponent* banner = skillUsedAnimation.get()) banner->SetSkillAndShow(skill);
}

void BattleScene::ActivateSkillCooldown(const Skill& skill) {
  if (PanelBuildSkillBattle* panel = panelBuild.get()) panel->ActivateSkillCooldown(skill);
}

void BattleScene::UpdateUsesSkill(const Skill& skill, int usesLeft) {
  if (PanelBuildSkillBattle* panel = panelBuild.get()) panel->UpdateUsesSkill(skill, usesLeft);
}

void BattleScene::DisableSkill(const Skill& skill) {
  if (PanelBuildSkillBattle* panel = panelBuild.get()) panel->DisableSkill(skill);
}

// The side and the key together identify a status; RemoveStatus is given the same pair to take it
// off.
void BattleScene::AddStatus(bool isMonster, const std::string& key, const StatusType& type) {
  if (FighterStatusPanel* panel = (isMonster ? monsterStatus : playerStatus).get()) panel->AddStatus(key, type);
}

void BattleScene::RemoveStatus(bool isMonster, const std::string& key) {
  if (FighterStatusPanel* panel = (isMonster ? monsterStatus : playerStatus).get()) panel->RemoveStatus(key);
}

void BattleScene::Log(const std::string& line, bool error) {
  if (error)
    engine::Log::error(line);
  else
    engine::Log::info(line);
}

void addBattleScriptCommand() {
  // The command answers with an empty string on success and with the reason otherwise.
  engine::ScriptPlayer::addCommand("battle", [](std::string_view rest) -> std::string {
    std::istringstream in{std::string(rest)};
    int id = 0;
    int difficulty = 0;
    // The read fails on a missing or non-numeric argument; words after the second number are
    // ignored.
    if (!(in >> id >> difficulty) || difficulty < 1 || difficulty > 5)
      return "battle expects a monster id and a difficulty 1..5";
    for (const MonsterBattle& monster : MonsterRepository::GetMonsters()) {
      if (monster.id != id) continue;
      // The type and the hash are saved first because SetEnemy reads them back from the session.
      // "battle-id" is left as the session has it.
      GameSession::save("battle-type", "monster");
      GameSession::save("monster-id", std::to_string(id));
      GameSession::save("monster-hash", "script");
      // The seed is drawn anew for each call, so repeating a command does not repeat the fight.
      BattleScene::SetEnemy(PowerUpMonster(monster, difficulty), difficulty, std::random_device{}());
      // Additive loading keeps the screens below loaded, so there is a map to go back to.
      engine::Engine::current().scenes().load("Battle", engine::LoadMode::Additive);
      return {};
    }
    return "no monster " + std::to_string(id) + " in the catalogue";
  });
#ifdef GLOOMWARD_BATTLE_TEST_MODE
  addBattleTestCommand();
#endif
}

}  // namespace gloomward
