#pragma once

#include <cstdint>
#include <string>

#include "model/JsonFwd.h"

namespace gloomward {

// The fight one energy point pays for, body of POST "/chars/consumeEnergy", so that the server
// can later check a win against a fight it opened. "{}" names no monster.
struct FightOpening {
  std::string monsterHash;  // the map spawn's hash, or a dungeon's id and progress joined by "|"
  int32_t monsterId = 0;    // catalogue id; 0 when no monster is named
  int32_t difficult = 0;    // 1 to 5; 0 when no monster is named
};

// The answer of POST "/chars/consumeEnergy": the seed of the fight's randomness, drawn by the
// server, so that a win is replayed with the very seed the fight was given.
struct FightSeed {
  uint64_t seed = 0;
};

// JSON mappings, defined in model/FightOpening.cpp.
void to_json(Json& json, const FightOpening& record);
void from_json(const Json& json, FightOpening& record);
void to_json(Json& json, const FightSeed& record);
void from_json(const Json& json, FightSeed& record);

}  // namespace gloomward
