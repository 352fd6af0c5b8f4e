#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "RecordingLuaHost.h"
#include "rules/battle/Battle.h"
#include "rules/battle/FightClock.h"

namespace gloomward {

// What a fight showed, in order.
class WatchingView : public BattleView {
 public:
  void ShowEnd(const std::string& deadId) override { ends.push_back(deadId); }
  void ExecuteDamage(const BattleAction& action, bool isMonster) override {
    shown.push_back((isMonster ? "monster " : "player ") + action.valueString);
  }
  void ShowEnemySkill(const Skill& skill) override { enemySkills.push_back(skill.id); }
  void ActivateSkillCooldown(const Skill& skill) override { cooldowns.push_back(skill.id); }
  void UpdateUsesSkill(const Skill& skill, int usesLeft) override {
    usesShown.push_back(skill.id + "=" + std::to_string(usesLeft));
  }
  void DisableSkill(const Skill& skill) override { disabled.push_back(skill.id); }
  void Log(const std::string& line, bool error) override {
    if (error) errors.push_back(line);
  }

  std::vector<std::string> ends, shown, enemySkills, cooldowns, usesShown, disabled, errors;
};

// A recording host with skills of the test's own, the player (hp 10, so 100 life) and a
// monster "monster3" (hp 10), both without defence, dodge or critical.
class BattleWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    player.id = "player";
    player.type = "player";
    player.attr.hp = 10;
    player.attr.atk = 10;
    player.hp = player.hpMax = 100;
    enemy = player;
    enemy.id = "monster3";
    enemy.type = "monster";
  }
  void TearDown() override { LuaHost::install(nullptr); }

  // A catalogue skill, usable unless said otherwise.
  Skill AddSkill(const std::string& id, const std::string& effect, int en = 0, int cooldown = 0, int uses = 0,
                 bool usable = true) {
    Skill skill;
    skill.id = id;
    skill.tp = "a";
    skill.effect = effect;
    skill.en = en;
    skill.cooldown = cooldown;
    skill.uses = uses;
    host.skills.push_back(skill);
    if (usable) host.usable.insert(id);
    return skill;
  }

  // Starts a fight of these fighters with the seed.
  Battle& Begin(uint64_t seed = 7) {
    battle = std::make_unique<Battle>(view, seed);
    battle->SetFighters(player, enemy);
    battle->Start();
    return *battle;
  }

  // Fixed frames of 0.1 s.
  void Run(float seconds) {
    FightClock& clock = Clock();
    for (float t = 0; t < seconds - 1e-4f && battle->started(); t += 0.1f) clock.Frame(0.1f);
  }
  FightClock& Clock() {
    if (!clock) clock = std::make_unique<FightClock>(*battle);
    return *clock;
  }

  RecordingLuaHost& host = RecordingLuaHost::Install();
  FighterVO player;
  FighterVO enemy;
  WatchingView view;
  std::unique_ptr<Battle> battle;
  std::unique_ptr<FightClock> clock;
};

}  // namespace gloomward
