#pragma once

#include <string>
#include <vector>

#include "rules/lua/FighterVO.h"
#include "tools/sim/SimContent.h"

namespace gloomward::sim {

// A build as a player of one tree would make it: its skills in the order they are bought.
struct SimBuild {
  std::string name;
  std::vector<std::string> skills;
};

// The new character's build, then one build for each tree.
const std::vector<SimBuild>& Builds();
// The build of that name; throws std::out_of_range for an unknown one.
const SimBuild& BuildNamed(const std::string& name);

// What a character of `level` wears in the simulator, standing in for items: the starting set's
// attributes, growing by a quarter of it every level.
Attr GearAt(int level);

// A character of `race` at `level` wearing GearAt(level) who bought the build's skills in order while
// its skill points (level + 3) lasted: the actives fill the build's six positions, the
// passives are inside its attributes.
FighterVO MakeCharacter(const SimContent& content, const std::string& race, int level, const SimBuild& build);

}  // namespace gloomward::sim
