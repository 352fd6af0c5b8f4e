#pragma once

#include <optional>

#include "model/Monster.h"
#include "rules/battle/BattleInfo.h"

namespace gloomward {

// The fight screen. Whoever chooses a fight (the pre-battle screen, the arena) calls SetEnemy
// and then opens the scene "Battle", which fights what the slot holds.
class BattleScene {
 public:
  // Builds the fight from `monster` (already powered up), the difficulty and the session's
  // "battle-type", "monster-hash" and "battle-id", and keeps it in the slot. An unknown battle
  // type keeps the fight that was there.
  static void SetEnemy(const MonsterBattle& monster, int difficulty);
  // The fight the slot holds; nothing before the first SetEnemy.
  static const std::optional<BattleInfo>& Info();
  // Empties the slot.
  static void ClearInfo();

 private:
  static inline std::optional<BattleInfo> info_;
};

}  // namespace gloomward
