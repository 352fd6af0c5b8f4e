#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Skill.h"
#include "rules/battle/BattleAction.h"
#include "rules/battle/BattleView.h"
#include "rules/battle/FightRandom.h"
#include "rules/battle/LuaBattle.h"
#include "rules/lua/FighterVO.h"

namespace gloomward {

// One fight, the player (f1) against the enemy (f2): the two periodic steps, both fighters'
// attacks, the enemy's skills, the player's skills and death, asked of the core scripts in a
// fixed order. With the same fighters, seed, steps and taps it does the same thing every time.
class Battle {
 public:
  static constexpr int RAGE_THRESHOLD = 30;

  // `view` must outlive the fight.
  Battle(BattleView& view, uint64_t seed);
  ~Battle();

  // Builds the interpreter for copies of both fighters, applies their passive skills, sets the
  // attack delays and timers and shows the bars.
  void SetFighters(FighterVO player, FighterVO enemy);
  void Start();
  void Stop();
  // One step: high every 0.1 s (mana, attacks, enemy skills), low every 0.5 s (statuses). A
  // death ends it quietly; any other failure stops the fight and is thrown on.
  void BattleLoop(bool high, float seconds);
  // The player tapped a skill of its build. A refusal of the scripts is logged; a failure stops
  // the fight and is thrown on.
  void ExecuteSkill(const Skill& skill);

  FighterVO& GetPlayer() { return *player_; }
  FighterVO& GetEnemy() { return *enemy_; }
  bool IsMonster(const std::string& id) const { return enemy_ && id == enemy_->id; }
  bool started() const { return started_; }
  // Who died; nothing while both live.
  const std::optional<std::string>& deadId() const { return deadId_; }
  // Every action handled so far, in order, up to and with the "Dead" one.
  const std::vector<BattleAction>& history() const { return history_; }
  // Off: every chunk is compiled from its text each time (what keeping compiled chunks saves).
  void SetKeepCompiled(bool keep);
  LuaBattle* core() { return core_.get(); }

  bool rageActivated = false;  // doubles the mana step; nothing sets it yet

 private:
  struct DeadException {
    std::string deadId;
  };

  void ApplyPassives(const FighterVO& fighter, const std::string& name);
  void PlayerStep(float seconds);
  void EnemyStep(float seconds);
  // Handles the actions in order; a "Dead" one stops the fight, shows the end and throws
  // DeadException.
  void ExecuteBattleAction(const std::vector<BattleAction>& actions);
  void ShowNumber(const BattleAction& action);
  // Runs `step`; a death ends it quietly, any other failure stops the fight and goes on.
  template <class Step>
  void Guarded(const char* what, Step step);

  BattleView& view_;
  FightRandom random_;
  std::unique_ptr<FighterVO> player_;
  std::unique_ptr<FighterVO> enemy_;
  std::unique_ptr<LuaBattle> core_;
  bool started_ = false;
  bool keepCompiled_ = true;
  std::optional<std::string> deadId_;
  std::vector<BattleAction> history_;
};

}  // namespace gloomward
