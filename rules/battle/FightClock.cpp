/*
 * Turns frame times into fixed battle steps: a 0.35 s frame gives one 0.1 s step, not three.
 */
#include "rules/battle/FightClock.h"

#include "rules/battle/Battle.h"

namespace gloomward {
namespace {

bool due(float& sum, float elapsed, float period) {
  sum += elapsed;
  if (sum < period) return false;
  sum = 0;
  return true;
}

}  // namespace

void FightClock::Frame(float elapsed) {
  if (!battle_.started()) return;
  if (due(lowSum_, elapsed, LOW_PERIOD)) battle_.BattleLoop(false, LOW_PERIOD);
  // The low step may have ended the fight, so started() is asked again.
  if (due(highSum_, elapsed, HIGH_PERIOD) && battle_.started()) {
    ++highSteps_;
    battle_.BattleLoop(true, HIGH_PERIOD);
  }
}

}  // namespace gloomward
