#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/JsonFwd.h"
#include "model/MultiText.h"
#include "rules/battle/BattleView.h"

namespace gloomward {

// One thing of a fight, kept as data so it reads in the language chosen when it is read.
struct BattleLogLine {
  bool onEnemy = false;  // whose side it happened on: the one hit, the one using a skill
  std::string kind;      // "hit", "skill", "status-on", "status-off"
  std::string type;      // a hit's action type name ("Critical")
  int32_t value = 0;
  MultiText skill;     // a skill's name
  std::string status;  // a status type id
};

// One fight's whole account.
struct FightLog {
  int64_t time = 0;  // Unix seconds of its end
  std::string player;
  std::string enemy;
  int32_t difficulty = 1;
  bool won = false;
  std::vector<BattleLogLine> lines;
};

void to_json(Json& json, const BattleLogLine& record);
void from_json(const Json& json, BattleLogLine& record);
void to_json(Json& json, const FightLog& record);
void from_json(const Json& json, FightLog& record);

// Watches a fight (played or replayed) and writes down what it reports.
class BattleLogView : public BattleView {
 public:
  std::vector<BattleLogLine> lines;

  void ExecuteDamage(const BattleAction& action, bool isMonster) override;
  void ShowEnemySkill(const Skill& skill) override;
  void ActivateSkillCooldown(const Skill& skill) override;
  void AddStatus(bool isMonster, const std::string& key, const StatusType& type) override;
  void RemoveStatus(bool isMonster, const std::string& key) override;

 private:
  std::map<std::string, std::string> statusOfKey_;
};

// The last fights' accounts, kept in the config folder so they outlive the program.
class BattleLog {
 public:
  static constexpr size_t KEPT = 20;

  // "battle-log.json" in the config folder.
  static std::filesystem::path File();
  // Keeps the fight as the newest, dropping the oldest beyond KEPT. A file that cannot be
  // written is logged; the fight is then lost, nothing else is.
  static void Add(const FightLog& fight);
  // The kept fights, oldest first; none when the file is missing or unreadable.
  static std::vector<FightLog> Fights();
  // The newest fight; an empty one when none is kept.
  static FightLog Last();
  // The fight as localised sentences, one a line.
  static std::vector<std::string> ReadableLines(const FightLog& fight);
};

}  // namespace gloomward
