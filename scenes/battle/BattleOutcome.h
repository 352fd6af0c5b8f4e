#pragma once

#include <string>

#include "rules/battle/BattleInfo.h"
#include "rules/battle/FightRecord.h"

namespace gloomward {

// The end of a fight: its account kept in the battle log; a lost fight shows the "lose" panel
// and sends nothing; a won one sends its record, applies the server's loot, removes the
// monster from the map and shows the "victory" panel. Closing either leaves the battle screen,
// and a level risen in the fight shows the level-up panel.
class BattleOutcome {
 public:
  static void ShowEnd(const BattleInfo& info, const FightRecord& record, const std::string& deadId);
  // Replays the record and keeps its account; a fight that cannot be replayed is logged.
  static void KeepLog(const BattleInfo& info, const FightRecord& record, bool won);
};

}  // namespace gloomward
