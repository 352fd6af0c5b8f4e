#pragma once

#include <cstddef>
#include <string>

#include "rules/battle/FightRecord.h"
#include "rules/lua/FighterVO.h"

namespace gloomward::server {

// What a reported fight may hold: every frame's time is looked at, so the count bounds the work.
inline constexpr size_t MAX_FIGHT_FRAMES = 36'000;  // ten minutes at 60 frames a second
inline constexpr float MAX_FRAME_SECONDS = 1.0f;    // a frame longer than this is a stall, not play
inline constexpr double MAX_FIGHT_SECONDS = 600.0;  // of frame time
inline constexpr size_t MAX_SKILL_ID_BYTES = 64;

// Throws std::invalid_argument, saying what was expected, unless `record` is a fight the server
// will replay for `player`: at most MAX_FIGHT_FRAMES frames, each of 0 to MAX_FRAME_SECONDS
// seconds, MAX_FIGHT_SECONDS in all, its taps in frame order, each before a frame of the record
// (at most one tap of each build skill a frame) and naming a skill of the player's build.
void checkFightRecord(const FightRecord& record, const FighterVO& player);

// Fights the record again with these fighters; true when it ends in the enemy's death. A fight
// that stops on a script error or ends undecided is no win.
bool replayEndsInEnemyDeath(const FighterVO& player, const FighterVO& enemy, const FightRecord& record);

}  // namespace gloomward::server
