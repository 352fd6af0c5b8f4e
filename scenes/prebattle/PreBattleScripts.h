#pragma once

namespace gloomward {

// The script command "open-prebattle MONSTER_ID HASH": what a tap on a monster of the map does,
// saving "monster-id", "monster-hash" and "battle-type" "monster" and opening "Pre-Battle" on
// top, for scripted play of the screen without walking to a monster.
void addPreBattleScriptCommand();

}  // namespace gloomward
