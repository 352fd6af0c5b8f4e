/*
 * Plays one fight without a screen. PanelView receives what Battle reports and is at the same time
 * what the simulated player looks at when choosing a skill, so the loop goes from a possible tap
 * to the passing of cooldowns and then one clock frame. Each tap and frame goes into the record as
 * it happens.
 */
#include "tools/sim/SimFight.h"

#include <map>
#include <optional>

#include "rules/battle/Battle.h"
#include "rules/battle/FightClock.h"
#include "rules/battle/SkillCooldown.h"

namespace gloomward::sim {
namespace {

constexpr float FRAME = 0.1f;

// What the build panel would show: cooldowns running, uses left, blocked cells, and the mana.
class PanelView : public BattleView {
 public:
  void ShowEnd(const std::string& deadId) override { dead = deadId; }
  void UpdatePlayerManaUI(double value) override { mana = value; }
  void UpdatePlayerHpUI(int value, int max) override {
    hp = value;
    hpMax = max;
  }
  void ActivateSkillCooldown(const Skill& skill) override {
    // Using a skill again replaces its old cooldown with a fresh one.
    cooldowns.insert_or_assign(skill.id, SkillCooldown(skill));
  }
  void UpdateUsesSkill(const Skill& skill, int usesLeft) override { uses[skill.id] = usesLeft; }
  void Log(const std::string& line, bool isError) override {
    if (isError && error.empty()) error = line;
  }

  void Pass(float seconds) {
    for (auto& [id, cooldown] : cooldowns) cooldown.UpdateTimePassed(seconds);
  }
  // A skill with no entry has reported neither a cooldown nor a use limit and counts as free.
  bool Free(const Skill& skill) const {
    auto cooling = cooldowns.find(skill.id);
    if (cooling != cooldowns.end() && !cooling->second.IsConcluded()) return false;
    auto left = uses.find(skill.id);
    return left == uses.end() || left->second > 0;
  }

  std::optional<std::string> dead;
  double mana = 0;
  int hp = 0;
  int hpMax = 1;
  std::string error;

 private:
  std::map<std::string, SkillCooldown> cooldowns;
  std::map<std::string, int> uses;
};

bool wanted(const Skill& skill, const PanelView& view) {
  // Without the casts the integer division would give 0 for a living player below full life.
  const float life = static_cast<float>(view.hp) / static_cast<float>(view.hpMax);
  if (skill.effect.find("heal(") != std::string::npos) return life < 0.5f;
  if (skill.effect.find("shield(") != std::string::npos) return life < 0.7f;
  return true;
}

}  // namespace

FightResult Fight(const FighterVO& player, const FighterVO& enemy, uint64_t seed, bool keepCompiled) {
  FightResult result;
  result.record.seed = seed;
  PanelView view;
  Battle battle(view, seed);
  battle.SetKeepCompiled(keepCompiled);
  try {
    battle.SetFighters(player, enemy);
    battle.Start();
    FightClock clock(battle);
    while (battle.started() && clock.fightSeconds() < MAX_SECONDS) {
      // The count of frames so far is the index of the frame about to run, so a tap recorded with
      // 0 comes before the first frame.
      const size_t frame = result.record.frames.size();
      for (const auto& skill : battle.GetPlayer().skillBuild) {
        if (!skill || !view.Free(*skill) || skill->en > view.mana || !wanted(*skill, view)) continue;
        result.record.taps.push_back({frame, skill->id});
        battle.ExecuteSkill(*skill);
        // One tap a frame, so the order of the build is the priority of its skills.
        break;
      }
      result.record.frames.push_back(FRAME);
      view.Pass(FRAME);
      clock.Frame(FRAME);
    }
    result.seconds = clock.fightSeconds();
  } catch (const std::exception& error) {
    // seconds stays 0 here, as the exception skips the line that sets it.
    result.error = error.what();
  }
  result.won = view.dead && *view.dead != "player";
  result.timedOut = !view.dead && result.error.empty();
  result.lifeLeft = static_cast<float>(battle.GetPlayer().hp) / static_cast<float>(battle.GetPlayer().hpMax);
  return result;
}

}  // namespace gloomward::sim
