#pragma once

#include <cstdint>

#include "model/JsonFwd.h"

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

// JSON mappings, defined in model/CharProgress.cpp.
void to_json(Json& json, const TrophiesUpdated& record);
void from_json(const Json& json, TrophiesUpdated& record);
void to_json(Json& json, const CharProgress& record);
void from_json(const Json& json, CharProgress& record);

}  // namespace gloomward
