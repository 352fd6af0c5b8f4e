#pragma once

#include <string>
#include <vector>

#include "model/JsonRecord.h"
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

GLOOMWARD_JSON_RECORD(MountDetails, id, races, name, description, effect)

}  // namespace gloomward
