#pragma once

#include <vector>

#include "model/PlayerChar.h"
#include "model/Skill.h"

namespace gloomward::server {

// Throws std::invalid_argument saying what was expected unless `builds` can be saved for the
// character: build 1 to 5 selected, six positions in each build, every position blank (" ") or a
// skill the character owns that is not passive. Build 5 is shown to arena opponents, so it
// must hold only what the character can really use.
void checkBuilds(const Builds& builds, const PlayerChar& record, const std::vector<Skill>& skills);

}  // namespace gloomward::server
