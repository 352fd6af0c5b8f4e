#pragma once

#include <string>

#include "model/Skill.h"
#include "rules/battle/BattleAction.h"
#include "rules/battle/StatusType.h"

namespace gloomward {

// What a fight tells whoever watches it (the battle screen; nothing in the simulator). Every
// call does nothing unless overridden.
class BattleView {
 public:
  virtual ~BattleView() = default;

  // The fight ended with `deadId` dead; the player lost exactly when it is "player".
  virtual void ShowEnd(const std::string& /*deadId*/) {}
  virtual void UpdatePlayerManaUI(double /*mana*/) {}
  virtual void UpdatePlayerHpUI(int /*hp*/, int /*hpMax*/) {}
  virtual void UpdateMonsterHpUI(int /*hp*/, int /*hpMax*/) {}
  // A visible number on the target's side.
  virtual void ExecuteDamage(const BattleAction& /*action*/, bool /*isMonster*/) {}
  virtual void PlayCharAttack() {}
  virtual void PlayMonsterAttack() {}
  virtual void PlayCharBlood() {}
  virtual void PlayMonsterBlood() {}
  virtual void ShowEnemySkill(const Skill& /*skill*/) {}
  virtual void ActivateSkillCooldown(const Skill& /*skill*/) {}
  virtual void UpdateUsesSkill(const Skill& /*skill*/, int /*usesLeft*/) {}
  virtual void DisableSkill(const Skill& /*skill*/) {}
  virtual void AddStatus(bool /*isMonster*/, const std::string& /*key*/, const StatusType& /*type*/) {}
  virtual void RemoveStatus(bool /*isMonster*/, const std::string& /*key*/) {}
  // A line of the fight's own log ("Battle Started", a refusal's reason, a script error).
  virtual void Log(const std::string& /*line*/, bool /*error*/) {}
};

}  // namespace gloomward
