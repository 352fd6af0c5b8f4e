#pragma once

#include <cstdint>
#include <string>

#include "model/Attr.h"
#include "model/Inventory.h"
#include "rules/ItemAttribute.h"

namespace gloomward {

// An item instance's attributes at its improvement level (0 to 5, shown as "+lv").

inline constexpr int32_t MAX_IMPROVEMENT = 5;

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
// lag behind a decoding, an improvement or a clone. Throws as ItemAttribute(text).
Attr RecalculateAttributes(const ItemInventory& item);
// Adds the value of a "code-value" text to the member its code names; an unknown code adds
// nothing. Throws as ItemAttribute(text) for text that does not read as "code-value".
void SumAttr(Attr& attr, const std::string& text);

}  // namespace gloomward
