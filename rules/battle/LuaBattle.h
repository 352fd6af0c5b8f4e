#pragma once

#include <string>
#include <vector>

#include "model/Skill.h"
#include "rules/battle/BattleAction.h"
#include "rules/battle/FightRandom.h"
#include "rules/lua/LuaCore.h"

namespace gloomward {

// The interpreter of one fight: the two fighters as f1 (the player) and f2 (the enemy), the core
// scripts, and the fight's generator behind math.random. Every operation is the chunk text the
// client has always sent, built anew each time; the interpreter keeps the compiled form per text.
class LuaBattle : public LuaCore {
 public:
  static inline const std::string NEW_LINE = "\n";
  const std::string CLOSURE_CLEAR = "local p1,p2 = p1,p2" + NEW_LINE + "clearStack()" + NEW_LINE;
  const std::string RETURN_STACK = NEW_LINE + "return getStack()";

  struct UseResult {
    bool result = false;
    std::string reason;
  };

  // Both fighters and `random` must outlive the interpreter.
  LuaBattle(FighterVO& player, FighterVO& enemy, FightRandom& random);

  // "f1" or "f2" below; the defender of "f1" is "f2", of anything else "f1".
  static std::string GetDefensor(const std::string& fighter);

  void UpdateMana(const std::string& fighter, double seconds);
  double GetMana(const std::string& fighter);
  int GetHP(const std::string& fighter);
  int GetMaxHP(const std::string& fighter);
  void ResetTimeLeftToAtk(const std::string& fighter);
  void ResetTimeLeftToSkill(const std::string& fighter);
  void UpdateTimeLeftToAtk(const std::string& fighter, double seconds);
  void UpdateTimeLeftToSkill(const std::string& fighter, double seconds);
  bool IsTimeToAtack(const std::string& fighter);
  bool IsTimeToSkill(const std::string& fighter);
  void UpdateAtkDelay(const std::string& fighter, const std::string& other);
  void SetPlayers(const std::string& caster, const std::string& defender);
  std::vector<BattleAction> BasicAttack(const std::string& attacker, const std::string& defender);
  std::string GetDead();
  // The skill id must be a safe one (IsSafeSkillId); throws LuaError otherwise.
  UseResult UseSkill(const std::string& fighter, const std::string& skillId);
  int CountUsesSkill(const std::string& fighter, const std::string& skillId);
  // The skill's effect with `caster` as p1 and its defender as p2, chunk named after the skill.
  std::vector<BattleAction> ExecuteSkill(const std::string& caster, const Skill& skill);
  std::vector<BattleAction> ProcessScheduler(double seconds);

 private:
  std::vector<BattleAction> DoActions(const std::string& chunk, const std::string& chunkName,
                                      LuaState::Scope scope = LuaState::Scope::Globals);
  std::vector<BattleAction> DoActions(const Key& key, const ChunkText& text, const std::string& chunkName);
};

// Whether a skill id may go into chunk text: letters, digits, "_" and "-" only, not empty.
bool IsSafeSkillId(const std::string& id);

}  // namespace gloomward
