#pragma once

#include <cstdint>
#include <string>

#include "model/Attr.h"
#include "model/Inventory.h"
#include "model/ItemDetails.h"
#include "services/ItemAttribute.h"

namespace gloomward {

// What the client asks of an item instance and of a slot. The catalogue entry is looked up by
// the instance's id; lookups throw as ItemRepository::GetItemDetailById.

const ItemDetails& GetDetails(const ItemInventory& item);
bool IsGroupable(const ItemInventory& item);
int32_t GetLevelMininum(const ItemInventory& item);
bool HasLevel(const ItemInventory& item);
bool NeedIdentify(const ItemInventory& item);
// The localised catalogue name, "{0} +{1}" with the improvement level above 0.
std::string GetName(const ItemInventory& item);

ItemAttribute GetPrimaryBase(const ItemInventory& item);
// The primary attribute at the item's improvement level.
ItemAttribute GetPrimaryUpdated(const ItemInventory& item);
// What the next improvement adds to the primary attribute.
int32_t GetNextImprovement(const ItemInventory& item);
// +5 is the highest improvement.
bool IsLevelMax(const ItemInventory& item);
void LvUpItem(ItemInventory& item);

// The attribute set the item adds when worn: the primary at the current improvement level,
// then each secondary in order. Computed from the wire fields on every call, so it can never
// lag behind a decoding, an improvement or a clone.
Attr RecalculateAttributes(const ItemInventory& item);
// Adds the value of a "code-value" text to the member its code names; an unknown code adds
// nothing. Throws as ItemAttribute(text) for text that does not read as "code-value".
void SumAttr(Attr& attr, const std::string& text);

bool IsHand(const Slot& slot);
bool IsEmpty(const Slot& slot);
// Slot ids compared as text: "10" comes before "2".
bool CompareTo(const Slot& a, const Slot& b);

}  // namespace gloomward
