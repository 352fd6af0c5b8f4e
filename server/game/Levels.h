#pragma once

#include <cstdint>

#include "model/Attr.h"

namespace gloomward::server {

// Total experience a character needs to reach level `lv`; 0 below level 2. The client's curve.
int32_t experienceForLevel(int32_t lv);

// The highest level whose experience `exp` has reached, capped at `maxLevel`.
int32_t levelFromExperience(int32_t exp, int32_t maxLevel);

// The power rating of an attribute set, as the client computes it.
int32_t powerOf(const Attr& attr);

}  // namespace gloomward::server
