#pragma once

#include <cstdint>

namespace gloomward {

class Battle;

// The fight's two interval timers, fed each frame's elapsed time: the 0.5 s one first, then the
// 0.1 s one. A timer fires at most once a frame and drops the excess, so long frames slow the
// fight down rather than making it jump; the scripts always get the fixed step.
class FightClock {
 public:
  static constexpr float LOW_PERIOD = 0.5f;
  static constexpr float HIGH_PERIOD = 0.1f;

  explicit FightClock(Battle& battle) : battle_(battle) {}

  // Throws what the fight throws (a script error).
  void Frame(float elapsed);
  // The fight clock the screen shows: 0.1 s for every high step.
  float fightSeconds() const { return highSteps_ * HIGH_PERIOD; }
  int64_t highSteps() const { return highSteps_; }

 private:
  Battle& battle_;
  float lowSum_ = 0;
  float highSum_ = 0;
  int64_t highSteps_ = 0;
};

}  // namespace gloomward
