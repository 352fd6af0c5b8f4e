#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/Reward.h"
#include "rules/battle/FightRecord.h"

namespace gloomward {

// The server's side of a fight's end.
class BattleRepository {
 public:
  // POST "/battle/win/{hash}/{monsterId}/{difficulty}" with the fight's record as the body: the
  // server replays it and answers the loot it rolled.
  static void Win(int32_t monsterId, const std::string& hash, int32_t difficulty, const FightRecord& record,
                  std::function<void(Loot)> success);
};

}  // namespace gloomward
