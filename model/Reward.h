#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Inventory.h"
#include "model/JsonRecord.h"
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

GLOOMWARD_JSON_RECORD(SlotReward, slotId, item)
GLOOMWARD_JSON_RECORD(Valuables, gold, keys, gems)
GLOOMWARD_JSON_RECORD(Extra, id, type)
GLOOMWARD_JSON_RECORD(Stash, id, description, items, valuables, extra)

}  // namespace gloomward
