/*
 * Decides whether a fight reported by a player was really won. checkFightRecord bounds the
 * record's size and times and checks its taps; replayEndsInEnemyDeath then fights it again and
 * reads the outcome from a view that notes who died. The check belongs before the replay, since
 * the replay itself sets no limit on the frames it is given.
 */
#include "server/battle/FightReplay.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>

namespace gloomward::server {
namespace {

// Keeps the one thing the replay is run for: the id of the dead fighter. It stays empty when the
// fight ends undecided.
class EndView : public BattleView {
 public:
  void ShowEnd(const std::string& deadId) override { dead = deadId; }
  std::optional<std::string> dead;
};

bool inBuild(const FighterVO& player, const std::string& skillId) {
  // A build may have empty slots, so the slot is tested before its id is read.
  return std::ranges::any_of(player.skillBuild, [&](const auto& skill) { return skill && skill->id == skillId; });
}

}  // namespace

void checkFightRecord(const FightRecord& record, const FighterVO& player) {
  // Tested before the loop below, so an oversized record is refused without walking its frames.
  if (record.frames.empty() || record.frames.size() > MAX_FIGHT_FRAMES) {
    throw std::invalid_argument("A fight has 1 to " + std::to_string(MAX_FIGHT_FRAMES) + " frames (frames), not " +
                                std::to_string(record.frames.size()) + ".");
  }
  double total = 0;
  for (size_t frame = 0; frame < record.frames.size(); ++frame) {
    const float seconds = record.frames[frame];
    // The isfinite test must stay: NaN compares false with both bounds, so it would pass them,
    // turn the total into NaN and pass the limit on the total too.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > MAX_FRAME_SECONDS) {
      throw std::invalid_argument("Frame " + std::to_string(frame) + " lasts 0 to " +
                                  std::to_string(MAX_FRAME_SECONDS) + " seconds (frames[" + std::to_string(frame) +
                                  "]).");
    }
    total += seconds;
  }
  // Frames that are fine one by one can still be too long together: 601 frames of one second pass
  // the loop and are refused here.
  if (total > MAX_FIGHT_SECONDS) {
    throw std::invalid_argument("A fight's frames add up to at most " + std::to_string(MAX_FIGHT_SECONDS) +
                                " seconds, not " + std::to_string(total) + ".");
  }
  std::set<std::string> tappedInFrame;
  for (size_t index = 0; index < record.taps.size(); ++index) {
    const FightTap& tap = record.taps[index];
    const std::string where = "taps[" + std::to_string(index) + "]";
    // Frames count from 0, so a record of 3 frames takes taps at frames 0 to 2.
    if (tap.frame >= record.frames.size()) {
      throw std::invalid_argument("A tap comes before one of the record's frames: " + where + ".frame is below " +
                                  std::to_string(record.frames.size()) + ".");
    }
    if (index > 0 && tap.frame < record.taps[index - 1].frame) {
      throw std::invalid_argument("Taps are in the order of their frames: " + where + " comes before the one above.");
    }
    if (tap.skillId.size() > MAX_SKILL_ID_BYTES || !inBuild(player, tap.skillId)) {
      throw std::invalid_argument("A tap names a skill of the selected build (" + where + ".skillId).");
    }
    // Because taps are in frame order, the set needs to hold just the current frame's skills. With
    // one skill tapped at frames 4, 4 and 5, the second tap is refused, but without the second the
    // tap at 5 is accepted, as the set was emptied.
    if (index > 0 && tap.frame != record.taps[index - 1].frame) tappedInFrame.clear();
    if (!tappedInFrame.insert(tap.skillId).second) {
      throw std::invalid_argument("A frame has at most one tap of each skill (" + where + ").");
    }
  }
}

bool replayEndsInEnemyDeath(const FighterVO& player, const FighterVO& enemy, const FightRecord& record) {
  EndView view;
  try {
    ReplayFight(player, enemy, record, view);
  } catch (const std::exception&) {
    return false;
  }
  // No death is no win, and neither is the player's own; any other dead id counts as the enemy.
  return view.dead && *view.dead != player.id;
}

}  // namespace gloomward::server
