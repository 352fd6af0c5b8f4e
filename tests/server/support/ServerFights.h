#pragma once

#include <cstdint>

#include "model/Inventory.h"
#include "model/PlayerChar.h"
#include "tools/sim/SimFight.h"

namespace gloomward::test {

// Fights a catalogue monster at a difficulty as a steady player would (the simulator's fight),
// with the fighters built the way the server builds them for a win: the character as it
// stands, the shipped content and scripts. The record is what a client that fought this would
// send.
sim::FightResult fightAsTheServerBuildsIt(const PlayerChar& record, const Inventory& inventory, int32_t monsterId,
                                          int32_t difficulty, uint64_t seed);

}  // namespace gloomward::test
