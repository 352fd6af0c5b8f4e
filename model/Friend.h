#pragma once

#include <cstdint>
#include <string>

#include "model/JsonFwd.h"

namespace gloomward {

// One entry of the friend list.
struct Friend {
  std::string id;      // the other character's id
  int32_t status = 0;  // 1 friends, 2 the player invited them, 3 they invited the player
  std::string name;
  std::string icon;   // portrait name
  std::string race;   // race code
  std::string mount;  // mount id, "none" for none
  int32_t lv = 0;
};

// JSON mappings, defined in model/Friend.cpp.
void to_json(Json& json, const Friend& record);
void from_json(const Json& json, Friend& record);

}  // namespace gloomward
