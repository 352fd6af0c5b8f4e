#pragma once

#include <string>
#include <vector>

#include "model/JsonFwd.h"
#include "model/MultiText.h"

namespace gloomward {

// One entry of the mount catalogue.
struct MountDetails {
  std::string id;                  // "horse", "wolf", "dragon"
  std::vector<std::string> races;  // race codes that may ride it
  MultiText name;
  MultiText description;
  std::string effect;  // Lua snippet changing p1.attr
};

// JSON mappings, defined in model/Mount.cpp.
void to_json(Json& json, const MountDetails& record);
void from_json(const Json& json, MountDetails& record);

}  // namespace gloomward
