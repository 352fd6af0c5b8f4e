#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Attr.h"
#include "model/JsonFwd.h"
#include "model/Skill.h"

namespace gloomward {

// A monster kind of the catalogue, answer of GET "/monsters" (as a list).
struct MonsterBattle {
  int32_t id = 0;
  std::string name;
  std::string img;                      // picture "monster-imgs/" + img
  std::string difficult;                // difficulty text; not used by the fight
  Attr attr;                            // base attributes
  int32_t exp = 0;                      // experience at difficulty 1
  int32_t power = 0;                    // power at difficulty 1
  std::vector<std::string> types;       // kinds; "magic" marks a magic monster
  std::vector<std::string> imunity;     // immunity codes for the battle scripts
  std::vector<std::string> week;        // weakness codes for the battle scripts
  std::vector<std::string> skills;      // skill ids; " " is an empty position
  std::vector<Skill> pvpPassiveSkills;  // filled by the client for an arena opponent
  bool player = false;                  // true only for an arena opponent
};

// JSON mappings, defined in model/Monster.cpp.
void to_json(Json& json, const MonsterBattle& record);
void from_json(const Json& json, MonsterBattle& record);

}  // namespace gloomward
