#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Inventory.h"
#include "model/JsonFwd.h"
#include "model/MultiText.h"

namespace gloomward {

// An item granted into a backpack slot.
struct SlotReward {
  std::string slotId;
  ItemInventory item;
};

// Currencies of a delivery.
struct Valuables {
  int32_t gold = 0;
  int32_t keys = 0;
  int32_t gems = 0;
};

// An extra of a delivery; carried, not applied by the client.
struct Extra {
  std::string id;
  std::string type;
};

// One delivery queued for the character.
struct Stash {
  std::string id;
  MultiText description;
  std::vector<SlotReward> items;
  Valuables valuables;
  std::vector<Extra> extra;
};

// A bundle the server granted: a chest's contents, the level-up reward, the season's reward.
struct Reward {
  std::vector<SlotReward> items;
  int32_t gold = 0;
  int32_t gems = 0;
  int32_t keys = 0;
};

// What a won fight (or a daily quest) gives.
struct Loot {
  int32_t exp = 0;
  int32_t gold = 0;
  int32_t keys = 0;
  int32_t gems = 0;
  int32_t trophies = 0;
  std::vector<Slot> loot;

  bool HasLoot() const { return !loot.empty(); }
};

// JSON mappings, defined in model/Reward.cpp.
void to_json(Json& json, const SlotReward& record);
void from_json(const Json& json, SlotReward& record);
void to_json(Json& json, const Valuables& record);
void from_json(const Json& json, Valuables& record);
void to_json(Json& json, const Extra& record);
void from_json(const Json& json, Extra& record);
void to_json(Json& json, const Stash& record);
void from_json(const Json& json, Stash& record);
void to_json(Json& json, const Reward& record);
void from_json(const Json& json, Reward& record);
void to_json(Json& json, const Loot& record);
void from_json(const Json& json, Loot& record);

}  // namespace gloomward
