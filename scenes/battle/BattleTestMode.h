#pragma once

namespace gloomward {

// The development fight, built only with GLOOMWARD_BATTLE_TEST_MODE: the script command
// "battle-test" opens "Battle" on top with made-up fighters (no character, catalogue or
// server needed), whose skills show every kind of number, status, cooldown and use limit.
// The skill catalogue holds only the made-up skills afterwards: start the game again to play.
void addBattleTestCommand();

}  // namespace gloomward
