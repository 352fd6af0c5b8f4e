#pragma once

#include <cstdint>
#include <string>

#include "model/Inventory.h"
#include "model/ItemDetails.h"
#include "rules/ItemGrowth.h"
#include "rules/Slots.h"

namespace gloomward {

// What the client asks of an item instance and of a slot: its growth and attributes from
// rules/, and here what needs the loaded catalogue (looked up by the instance's id; lookups
// throw as ItemRepository::GetItemDetailById), the loaded player or the texts.

const ItemDetails& GetDetails(const ItemInventory& item);
bool IsGroupable(const ItemInventory& item);
int32_t GetLevelMininum(const ItemInventory& item);
bool HasLevel(const ItemInventory& item);
bool NeedIdentify(const ItemInventory& item);
// The localised catalogue name, "{0} +{1}" with the improvement level above 0.
std::string GetName(const ItemInventory& item);

bool IsHand(const Slot& slot);
bool IsEmpty(const Slot& slot);

}  // namespace gloomward
