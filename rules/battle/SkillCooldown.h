#pragma once

#include "model/Skill.h"

namespace gloomward {

// The cooldown display of one skill cell: how much of the skill's cooldown has passed.
class SkillCooldown {
 public:
  // A total of 0 or less counts as 1 second.
  explicit SkillCooldown(float seconds);
  explicit SkillCooldown(const Skill& skill) : SkillCooldown(static_cast<float>(skill.cooldown)) {}

  void UpdateTimePassed(float seconds) { timePassed_ += seconds; }
  float GetDelta() const { return timePassed_ / cooldownInSeconds_; }
  float GetRemaining() const { return cooldownInSeconds_ - timePassed_; }
  bool IsConcluded() const { return timePassed_ >= cooldownInSeconds_; }
  void Stop() { cooldownInSeconds_ = 0; }

 private:
  float timePassed_ = 0;
  float cooldownInSeconds_;
};

}  // namespace gloomward
