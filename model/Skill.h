#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/JsonRecord.h"
#include "model/MultiText.h"

namespace gloomward {

// One entry of the skill catalogue.
struct Skill {
  std::string id;  // also the picture name
  MultiText nm;
  MultiText desc;
  int32_t en = 0;    // mana cost
  std::string tree;  // "adv", "war", "mag", "ass", "oth"
  std::string tp;    // "a" active, "p" passive, "e" enchantment
  bool enable = false;  // listed in its tree's skill list
  int32_t cost = 0;     // skill points to unlock
  int32_t uses = 0;     // uses per fight; 0 is unlimited
  std::string element;
  int32_t cooldown = 0;  // seconds
  std::string effect;    // Lua code against p1 (caster) and p2 (opponent)
  std::vector<std::string> require;  // "shield", "bow", "ddagger", "1h", "2h"
};

// A skill the character owns.
struct SkillAcquired {
  std::string id;
  int32_t lv = 1;
};

// One column of a tree; each row lists skill ids, row 1 at the top.
struct SkillTreeColumn {
  std::string name;
  std::vector<std::string> row1;
  std::vector<std::string> row2;
  std::vector<std::string> row3;
  std::vector<std::string> row4;
  std::vector<std::string> row5;
};

struct SkillTree {
  SkillTreeColumn col1;
  SkillTreeColumn col2;
  SkillTreeColumn col3;
};

// The four trees, answer of GET "/skill/tree".
struct Trees {
  SkillTree adventure;
  SkillTree warrior;
  SkillTree mage;
  SkillTree assassin;
};

// The five builds of six positions; an empty position holds " ". Build 5 defends in the arena.
struct Builds {
  int32_t selected = 1;  // 1 to 5
  std::vector<std::string> b1;
  std::vector<std::string> b2;
  std::vector<std::string> b3;
  std::vector<std::string> b4;
  std::vector<std::string> b5;
};

GLOOMWARD_JSON_RECORD(Skill, id, nm, desc, en, tree, tp, enable, cost, uses, element, cooldown,
                      effect, require)
GLOOMWARD_JSON_RECORD(SkillAcquired, id, lv)
GLOOMWARD_JSON_RECORD(SkillTreeColumn, name, row1, row2, row3, row4, row5)
GLOOMWARD_JSON_RECORD(SkillTree, col1, col2, col3)
GLOOMWARD_JSON_RECORD(Trees, adventure, warrior, mage, assassin)
GLOOMWARD_JSON_RECORD(Builds, selected, b1, b2, b3, b4, b5)

}  // namespace gloomward
