#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/JsonFwd.h"

namespace gloomward {

// One monster of a quadrant, as GET "/quadrant/" + id sends it.
struct Monster {
  std::string id;        // the monster's hash; war-horn monsters' begin with "horn"
  int32_t monster = 0;   // catalogue id (MonsterBattle::id); 0 is an empty slot
  std::string offset;    // "x|y"
  int64_t lifetime = 0;  // ms it lives from its arrival on the client
  double line = 0;       // square row; a war-horn monster's absolute latitude
  double column = 0;     // square column; a war-horn monster's absolute longitude
  bool elite = false;
  bool horn = false;  // summoned by a war horn
  bool dead = false;
};

// A merchant, blacksmith, jeweler or dungeon entrance of a quadrant.
struct NPC {
  std::string id;
  std::string name;  // "merchant", "blacksmith", "jeweler", or a dungeon's name
  std::string icon;  // picture; "cave" or "crypt" marks a dungeon
  int32_t line = 0;
  int32_t column = 0;
  int64_t lifetime = 0;  // ms it stays from its arrival on the client
  int64_t sequence = 0;  // the place's identity
  std::string offset;    // "x|y"
};

// A map cell and what it holds now.
struct Quadrant {
  std::string id;
  std::vector<Monster> respaw;
  std::vector<NPC> merchants;
  std::vector<NPC> blacksmiths;
  std::vector<NPC> dungeons;
  std::vector<NPC> jewelers;
};

// Body of POST "/quadrant/horn": the coordinates as decimal texts.
struct UseHorn {
  std::string qid;
  std::string lat;
  std::string lon;
};

// JSON mappings, defined in model/Quadrant.cpp.
void to_json(Json& json, const Monster& record);
void from_json(const Json& json, Monster& record);
void to_json(Json& json, const NPC& record);
void from_json(const Json& json, NPC& record);
void to_json(Json& json, const Quadrant& record);
void from_json(const Json& json, Quadrant& record);
void to_json(Json& json, const UseHorn& record);
void from_json(const Json& json, UseHorn& record);

}  // namespace gloomward
