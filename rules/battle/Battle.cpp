/*
 * Drives one fight by asking the core scripts what happens and passing the resulting actions to
 * the view. SetFighters must come first, then Start; after that BattleLoop and ExecuteSkill feed
 * their action lists through ExecuteBattleAction. A "Dead" action records who died, stops the
 * fight and leaves the running step by an exception that Guarded swallows. The view's bars are
 * filled from the core's values, not from the actions.
 */
#include "rules/battle/Battle.h"

#include "rules/lua/LuaHost.h"

namespace gloomward {
namespace {

// The names by which the core addresses the player and the enemy. The targets of actions are
// compared with the enemy's own id instead, in IsMonster.
const std::string F1 = "f1";
const std::string F2 = "f2";

bool usable(const Skill& skill) { return LuaHost::current().skillAble(skill); }

}  // namespace

Battle::Battle(BattleView& view, uint64_t seed) : view_(view), random_(seed) {}

Battle::~Battle() = default;

template <class Step>
void Battle::Guarded(const char* what, Step step) {
  // DeadException does not derive from std::exception, so a death never reaches the second
  // handler, which would log it as a failure and throw it on.
  try {
    step();
  } catch (const DeadException&) {
    // The end is shown; the rest of the step does not run.
  } catch (const std::exception& error) {
    Stop();
    view_.Log(std::string(what) + ": " + error.what(), true);
    throw;
  }
}

void Battle::SetFighters(FighterVO player, FighterVO enemy) {
  player_ = std::make_unique<FighterVO>(std::move(player));
  enemy_ = std::make_unique<FighterVO>(std::move(enemy));
  core_ = std::make_unique<LuaBattle>(*player_, *enemy_, random_);
  // SetKeepCompiled may have been called before there was a core; the remembered choice is applied
  // here.
  core_->engine().setKeepCompiled(keepCompiled_);
  Guarded("SetFighters", [&] {
    // Passives run first, so the delays and timers below are set from the fighters as the passives
    // leave them. A death here skips the rest and makes Start do nothing.
    ApplyPassives(*player_, F1);
    ApplyPassives(*enemy_, F2);
    core_->UpdateAtkDelay(F1, F2);
    core_->UpdateAtkDelay(F2, F1);
    core_->ResetTimeLeftToAtk(F1);
    core_->ResetTimeLeftToAtk(F2);
    // Only the enemy has a skill timer; the player's skills fire through ExecuteSkill.
    core_->ResetTimeLeftToSkill(F2);
    view_.UpdatePlayerHpUI(core_->GetHP(F1), core_->GetMaxHP(F1));
    view_.UpdateMonsterHpUI(core_->GetHP(F2), core_->GetMaxHP(F2));
    view_.UpdatePlayerManaUI(core_->GetMana(F1));
  });
}

void Battle::ApplyPassives(const FighterVO& fighter, const std::string& name) {
  // A character's complete attribute set already holds its passive skills; only a monster's
  // are applied here.
  if (fighter.type == "player") return;
  for (const Skill& skill : fighter.passive) {
    if (usable(skill)) ExecuteBattleAction(core_->ExecuteSkill(name, skill));
  }
}

void Battle::Start() {
  if (!core_ || deadId_) return;  // a stopped fight never starts again
  view_.Log("Battle Started", false);
  for (const auto& skill : player_->skillBuild) {
    // Entries of the build can be empty, hence the test before the dereference.
    if (skill && !usable(*skill)) view_.DisableSkill(*skill);
  }
  started_ = true;
}

void Battle::Stop() {
  view_.Log("Battle Stoped", false);
  started_ = false;
}

void Battle::SetKeepCompiled(bool keep) {
  keepCompiled_ = keep;
  if (core_) core_->engine().setKeepCompiled(keep);
}

void Battle::BattleLoop(bool high, float seconds) {
  if (!started_ || !core_) return;
  if (!high) {
    Guarded("BattleLoop", [&] { ExecuteBattleAction(core_->ProcessScheduler(seconds)); });
    return;
  }
  Guarded("BattleLoop", [&] {
    // A step of 0.1 s passes on 0.1, or 0.2 while rage is active.
    const float mana = rageActivated ? 2 * seconds : seconds;
    core_->UpdateMana(F1, mana);
    core_->UpdateMana(F2, mana);
    view_.UpdatePlayerManaUI(core_->GetMana(F1));
    // The player goes first: a killing blow throws out of this step, so a dead enemy does not
    // strike back.
    PlayerStep(seconds);
    EnemyStep(seconds);
  });
}

void Battle::PlayerStep(float seconds) {
  core_->UpdateTimeLeftToAtk(F1, -seconds);
  if (!core_->IsTimeToAtack(F1)) return;
  core_->ResetTimeLeftToAtk(F1);
  view_.PlayCharAttack();
  view_.PlayMonsterBlood();
  ExecuteBattleAction(core_->BasicAttack(F1, F2));
}

void Battle::EnemyStep(float seconds) {
  core_->UpdateTimeLeftToAtk(F2, -seconds);
  core_->UpdateTimeLeftToSkill(F2, -seconds);
  if (core_->IsTimeToAtack(F2)) {
    core_->ResetTimeLeftToAtk(F2);
    view_.PlayMonsterAttack();
    view_.PlayCharBlood();
    ExecuteBattleAction(core_->BasicAttack(F2, F1));
  }
  const auto& skills = enemy_->skillBuild;
  // An enemy without skills returns before the reset and before Below is asked to pick from an
  // empty list.
  if (!core_->IsTimeToSkill(F2) || skills.empty()) return;
  core_->ResetTimeLeftToSkill(F2);
  view_.PlayMonsterAttack();
  view_.PlayCharBlood();
  // The generator is the one given to the core, so an added, dropped or moved draw changes the
  // rest of a fight replayed from the same seed. One draw is spent even when the entry picked is
  // empty.
  const auto& skill = skills[random_.Below(skills.size())];
  if (!skill) return;
  // Copied: the scripts may not change the list, but the view outlives this step's reference.
  const Skill fired = *skill;
  ExecuteBattleAction(core_->ExecuteSkill(F2, fired));
  // Not reached when the skill kills, because the death throws from the line above.
  view_.ShowEnemySkill(fired);
}

void Battle::ExecuteSkill(const Skill& skill) {
  if (!started_ || !core_) return;
  if (!usable(skill)) return;
  // Checked before the id goes to the core; the log shows at most 64 bytes of a refused one.
  if (!IsSafeSkillId(skill.id)) {
    view_.Log("The skill id \"" + skill.id.substr(0, 64) + "\" is refused: only A-Z, a-z, 0-9, _ and -", true);
    return;
  }
  Guarded("ExecuteSkill", [&] {
    const auto answer = core_->UseSkill(F1, skill.id);
    if (!answer.result) {
      view_.Log(answer.reason, true);
      return;
    }
    view_.UpdatePlayerManaUI(core_->GetMana(F1));
    view_.ActivateSkillCooldown(skill);
    // With 3 uses and one counted, the view shows 2. A skill whose uses are 0 or below has no
    // counter to update.
    if (skill.uses > 0) view_.UpdateUsesSkill(skill, skill.uses - core_->CountUsesSkill(F1, skill.id));
    ExecuteBattleAction(core_->ExecuteSkill(F1, skill));
  });
}

void Battle::ExecuteBattleAction(const std::vector<BattleAction>& actions) {
  for (const BattleAction& action : actions) {
    // Recorded before it is handled, so the history also holds the "Dead" action, whose handling
    // throws.
    history_.push_back(action);
    const bool onMonster = action.targetId && IsMonster(*action.targetId);
    if (*action.type == ActionType::ADD_STATUS) {
      view_.AddStatus(onMonster, action.idStatus.value_or(""), StatusType::FindById(action.status.value_or("")));
    } else if (*action.type == ActionType::REMOVE_STATUS) {
      view_.RemoveStatus(onMonster, action.idStatus.value_or(""));
    } else if (*action.type == ActionType::DEAD) {
      deadId_ = core_->GetDead();
      Stop();
      view_.ShowEnd(*deadId_);
      // Drops the actions that follow in the list and the remainder of the calling step.
      throw DeadException{*deadId_};
    } else {
      ShowNumber(action);
    }
  }
}

void Battle::ShowNumber(const BattleAction& action) {
  // An action without a target is shown on the player's side.
  const bool onMonster = action.targetId && IsMonster(*action.targetId);
  view_.ExecuteDamage(action, onMonster);
  if (onMonster) {
    view_.UpdateMonsterHpUI(core_->GetHP(F2), core_->GetMaxHP(F2));
  } else {
    view_.UpdatePlayerHpUI(core_->GetHP(F1), core_->GetMaxHP(F1));
  }
}

}  // namespace gloomward
