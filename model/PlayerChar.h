#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Inventory.h"
#include "model/JsonFwd.h"
#include "model/NPCLevel.h"
#include "model/Reward.h"
#include "model/Skill.h"

namespace gloomward {

class Incrementable;  // the client's regeneration counter (services/Incrementable.h)

// Purchase state of a character.
struct ShopBought {
  int32_t slot = 0;  // six-slot backpack rows bought, 0 to 9
};

// The player's character, answer of GET "/chars". The client's regeneration counters and map
// reach are rebuilt from these fields after every read and are not part of the record.
struct PlayerChar {
  static constexpr double DEFAULT_MAP_RANGE = 1.87;
  static constexpr int32_t MAX_ARENA_TICKETS = 10;

  std::string id;
  std::string nm;    // name
  std::string img;   // race code + "_m" or "_f"
  std::string race;  // race code
  int32_t exp = 0;   // total experience
  int32_t gold = 0;
  int32_t k = 0;  // keys
  int32_t gems = 0;
  Builds builds;
  int32_t ene = 0;         // energy points now
  int64_t lastUpdate = 0;  // server clock, Unix ms, of the last energy step; 0 when stopped
  int32_t arenaTickets = 0;
  int64_t lastArenaTicket = 0;  // server clock, Unix ms, of the last ticket step; 0 when stopped
  int32_t lvReward = 0;         // level-up rewards collected
  std::vector<SkillAcquired> skills;
  ShopBought shop;
  int32_t trophies = 0;
  bool seasonRewarded = false;
  std::vector<LevelNPC> npcs;
  std::vector<Stash> stash;        // pending deliveries, oldest first
  std::vector<std::string> races;  // race codes bought
  bool updateRaceFree = false;     // the next race change is free
  std::vector<std::string> borders;
  std::vector<int32_t> relics;  // relic ids
  int32_t maxEnergy = 0;
  int32_t maxLevel = 0;
  std::vector<std::string> mounts;  // mount ids owned
  std::string mount = "none";       // mount in use
  int32_t luckcoin = 0;             // golden keys
  int32_t updateRaces = 0;          // race changes available

  // Client only, never on the wire. The counters are bound to the fields of the loaded record
  // (CharRepository rebuilds them at every load); a copy of the record shares them.
  std::shared_ptr<Incrementable> ticketInc;
  std::shared_ptr<Incrementable> energyInc;
  double mapRange = DEFAULT_MAP_RANGE;  // reach on the map, from the mapRange attribute

  bool HasGold(int32_t count) const { return gold >= count; }
  bool HasKeys(int32_t count) const { return k >= count; }
  bool HasGKeys(int32_t count) const { return luckcoin >= count; }
  bool HasGems(int32_t count) const { return gems >= count; }
  bool HasArenaTickets(int32_t count) const { return arenaTickets >= count; }
  int32_t GetExp() const { return exp; }
  int32_t GetMaxLevel() const { return maxLevel; }
  int32_t GetMaxEnergy() const { return maxEnergy; }
  int32_t GetMaxArenaTickets() const { return MAX_ARENA_TICKETS; }
  double GetMapRange() const { return mapRange; }
  int32_t GetSlotsBought() const { return shop.slot; }
  bool HasAllSlots() const { return shop.slot > 8; }
  std::string ToString() const { return "id=" + id + ", nm=" + nm; }
};

// Another character's public values, answer of GET "/chars/" + id.
struct CharValues {
  std::string id;
  std::string nm;
  std::string img;
  std::string race;
  int32_t exp = 0;
  Inventory inventory;
  std::vector<std::string> defenseBuild;  // skill ids of build 5
  std::vector<SkillAcquired> skills;
  std::vector<int32_t> relics;
  std::string mount = "none";
};

// JSON mappings, defined in model/PlayerChar.cpp.
void to_json(Json& json, const ShopBought& record);
void from_json(const Json& json, ShopBought& record);
void to_json(Json& json, const PlayerChar& record);
void from_json(const Json& json, PlayerChar& record);
void to_json(Json& json, const CharValues& record);
void from_json(const Json& json, CharValues& record);

}  // namespace gloomward
