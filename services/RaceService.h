#pragma once

#include <vector>

#include "model/PlayerChar.h"
#include "services/RaceType.h"

namespace gloomward {

// The races a player may use: the free ones, then the Draconid, High Elf and Dark Elf when
// owned (the Draconid also under its older code "draco").
std::vector<const RaceType*> GetRacesUnlocked(const PlayerChar& character);
// The race is among GetRacesUnlocked.
bool IsRaceUnlock(const PlayerChar& character, const RaceType& race);

}  // namespace gloomward
