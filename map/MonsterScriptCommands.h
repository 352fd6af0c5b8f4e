#pragma once

namespace gloomward {

// The script commands that meet the map's monsters as a walking player does:
// "walk-to-monster [ID]" puts the player's location on the nearest shown monster (of that
// catalogue id), and "tap-monster [ID]" taps the nearest shown monster's picture through the
// map view, as a finger does.
void addMonsterScriptCommands();

}  // namespace gloomward
