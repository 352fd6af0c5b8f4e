#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/JsonFwd.h"
#include "model/MultiText.h"

namespace gloomward {

// One entry of the skill catalogue.
struct Skill {
  std::string id;  // also the picture name
  MultiText nm;
  MultiText desc;
  int32_t en = 0;       // mana cost
  std::string tree;     // "adv", "war", "mag", "ass", "oth"
  std::string tp;       // "a" active, "p" passive, "e" enchantment
  bool enable = false;  // listed in its tree's skill list
  int32_t cost = 0;     // skill points to unlock
  int32_t uses = 0;     // uses per fight; 0 is unlimited
  std::string element;
  int32_t cooldown = 0;              // seconds
  std::string effect;                // Lua code against p1 (caster) and p2 (opponent)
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

// JSON mappings, defined in model/Skill.cpp.
void to_json(Json& json, const Skill& record);
void from_json(const Json& json, Skill& record);
void to_json(Json& json, const SkillAcquired& record);
void from_json(const Json& json, SkillAcquired& record);
void to_json(Json& json, const SkillTreeColumn& record);
void from_json(const Json& json, SkillTreeColumn& record);
void to_json(Json& json, const SkillTree& record);
void from_json(const Json& json, SkillTree& record);
void to_json(Json& json, const Trees& record);
void from_json(const Json& json, Trees& record);
void to_json(Json& json, const Builds& record);
void from_json(const Json& json, Builds& record);

}  // namespace gloomward
