#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Attr.h"
#include "model/Skill.h"
#include "rules/lua/StatusVO.h"

namespace gloomward {

// One fighter as the core scripts see it, as the global f1 (the player) or f2 (the enemy).
struct FighterVO {
  static constexpr int MAX_MANA = 12;  // full scale of the player's mana bar

  std::string id;
  std::string name;
  int hp = 0;
  int hpMax = 0;
  float mana = 5;
  int mshield = 0;
  float skillFrequence = 3;
  std::string type;
  bool stun = false;
  bool silence = false;
  Attr attr;
  float timeLeftToAtk = 0;
  float timeLeftToSkill = 0;
  float attackDelay = 1.4f;
  float skillDelay = 3;
  // Kept by the scripts, which hold references to the entries as they would to tables.
  std::vector<std::shared_ptr<StatusVO>> status;
  std::vector<std::string> imunity;  // codes of the scripts' data
  std::vector<std::string> week;     // weaknesses, same codes
  std::string element;
  // The player's selected build in position order, an empty position absent; the enemy's
  // active skills.
  std::vector<std::optional<Skill>> skillBuild;
  std::vector<Skill> passive;  // applied when the fight starts
};

}  // namespace gloomward
