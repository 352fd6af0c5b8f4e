#pragma once

#include <cstdint>

#include "model/JsonRecord.h"

namespace gloomward {

// Answer of the two trophy endpoints of the character.
struct TrophiesUpdated {
  int32_t trophies = 0;
};

// A character's progress in one dungeon.
struct CharProgress {
  int32_t progress = 0;  // monsters beaten, of five
  int32_t bravery = 0;
  bool rewarded = false;

  bool IsDungeonCompleted() const { return progress > 4; }
};

GLOOMWARD_JSON_RECORD(TrophiesUpdated, trophies)
GLOOMWARD_JSON_RECORD(CharProgress, progress, bravery, rewarded)

}  // namespace gloomward
