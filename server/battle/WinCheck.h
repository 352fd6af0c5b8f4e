#pragma once

#include <cstdint>
#include <string>

#include "model/Reward.h"
#include "rules/battle/FightRecord.h"

namespace gloomward::server {

struct ServerContext;

// A won monster fight may be reported this long after the monster left the map: the fight began
// while it was there.
inline constexpr int64_t WIN_GRACE_MS = 5 * 60'000;

// The win the path names: "/battle/win/" + hash + "/" + monster id + "/" + difficulty.
struct WinClaim {
  std::string hash;
  int32_t monsterId = 0;
  int32_t difficulty = 0;
};

// Reads the path's parts; throws HttpRefusal 400 saying what was expected for a monster id or
// difficulty that is no plain number in range, a hash that is not one the map sends, and a
// dungeon's hash ("id|progress"), whose wins are not taken yet.
WinClaim readWinClaim(const std::string& hash, const std::string& monsterId, const std::string& difficulty);

// Grants the caller's character the win, once: the monster must have been sent to it, of that
// kind, alive and not gone more than WIN_GRACE_MS before now, with an open fight of that hash,
// kind and difficulty whose seed is the record's; the record, bounded first, replayed with the
// fighters the server builds, must end in the monster's death. Answers the loot rolled and
// added; throws HttpRefusal saying what was missing otherwise, and nothing changes.
Loot grantWin(const ServerContext& context, int64_t accountId, const WinClaim& claim, const FightRecord& record);

}  // namespace gloomward::server
