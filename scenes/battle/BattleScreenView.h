#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "rules/battle/BattleView.h"
#include "rules/battle/SkillCooldown.h"
#include "rules/lua/FighterVO.h"

namespace gloomward {

// What the battle screen shows of a fight, kept as the fight reports it: the last lines of
// text, each skill cell's cooldown, uses and block, and the end.
class BattleScreenView : public BattleView {
 public:
  struct Cell {
    std::optional<Skill> skill;
    std::optional<SkillCooldown> cooldown;
    std::optional<int> usesLeft;  // for a skill with a use limit, once used
    bool blocked = false;         // its weapon is not worn
    // Taps pass only to a cell that shows no dark overlay.
    bool Free() const;
  };

  BattleScreenView(std::string enemyName, const std::vector<std::optional<Skill>>& build, size_t lines);

  void ShowEnd(const std::string& deadId) override { dead = deadId; }
  void ExecuteDamage(const BattleAction& action, bool isMonster) override;
  void ShowEnemySkill(const Skill& skill) override;
  void ActivateSkillCooldown(const Skill& skill) override;
  void UpdateUsesSkill(const Skill& skill, int usesLeft) override;
  void DisableSkill(const Skill& skill) override;
  void AddStatus(bool isMonster, const std::string& key, const StatusType& type) override;
  void RemoveStatus(bool isMonster, const std::string& key) override;
  void Log(const std::string& line, bool error) override;

  // The cells' cooldowns run on the frame's time.
  void Pass(float seconds);
  // The lines, oldest first.
  std::string Text() const;

  std::array<Cell, 6> cells;
  std::optional<std::string> dead;

 private:
  Cell* CellOf(const Skill& skill);
  void Add(bool isMonster, const std::string& what);

  std::string enemyName_;
  size_t keep_;
  std::deque<std::string> lines_;
};

// The localised words of an action ("12 critical"), without who took it.
std::string ActionWords(const BattleAction& action);

}  // namespace gloomward
