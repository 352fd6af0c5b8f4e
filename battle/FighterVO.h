#pragma once

#include <string>

#include "model/Attr.h"

namespace gloomward {

// One fighter as the core scripts see it, as the global f1 (the player) or f2 (the enemy).
// The list members (statuses, immunities, weaknesses, skill build, passives) arrive with the
// battle itself.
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
  std::string element;
};

}  // namespace gloomward
