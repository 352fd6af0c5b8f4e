/*
 * Replays a recorded fight by driving a fresh Battle through a FightClock with the recorded seed,
 * frame times and taps, then returns the battle's history; the JSON mappings of the record are
 * generated here too.
 */
#include "rules/battle/FightRecord.h"

#include "model/JsonRecord.h"
#include "rules/battle/Battle.h"
#include "rules/battle/FightClock.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(FightTap, frame, skillId)
GLOOMWARD_JSON_RECORD(FightRecord, seed, playerId, playerLevel, enemyId, enemyLevel, difficulty, frames, taps)

std::vector<BattleAction> ReplayFight(const FighterVO& player, const FighterVO& enemy, const FightRecord& record,
                                      BattleView& view) {
  Battle battle(view, record.seed);
  battle.SetFighters(player, enemy);
  battle.Start();
  FightClock clock(battle);
  auto tap = record.taps.begin();
  // The cursor only moves forward, so taps must be sorted by frame: one with an earlier frame than
  // its predecessor is never reached and holds back those behind it.
  const auto tapsBefore = [&](size_t frame) {
    for (; tap != record.taps.end() && tap->frame == frame; ++tap) {
      for (const auto& skill : battle.GetPlayer().skillBuild) {
        if (skill && skill->id == tap->skillId) {
          battle.ExecuteSkill(*skill);
          break;
        }
      }
    }
  };
  for (size_t frame = 0; frame < record.frames.size(); ++frame) {
    tapsBefore(frame);
    clock.Frame(record.frames[frame]);
  }
  // A tap that ended the fight came before any further frame.
  tapsBefore(record.frames.size());
  return battle.history();
}

}  // namespace gloomward
