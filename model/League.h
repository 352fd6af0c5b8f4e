#pragma once

#include <cstdint>
#include <string>

#include "model/JsonFwd.h"

namespace gloomward {

// What a league pays at the end of a season.
struct LeagueReward {
  int32_t gold = 0;
  int32_t keys = 0;
  int32_t gems = 0;
};

// One arena league; the list travels ordered by rising trophiesNeed.
struct League {
  int32_t id = 0;
  std::string name;          // shown as is
  int32_t trophiesNeed = 0;  // lowest trophy count of the league
  LeagueReward reward;
  std::string img;       // picture under "Images/leagues/"
  float difficulty = 0;  // strength factor of arena opponents
};

// JSON mappings, defined in model/League.cpp.
void to_json(Json& json, const LeagueReward& record);
void from_json(const Json& json, LeagueReward& record);
void to_json(Json& json, const League& record);
void from_json(const Json& json, League& record);

}  // namespace gloomward
