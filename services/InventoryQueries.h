#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/Attr.h"
#include "model/Inventory.h"
#include "rules/BodySlots.h"
#include "rules/InventorySlots.h"
#include "rules/ItemTypes.h"
#include "rules/Slots.h"
#include "rules/Stacks.h"

namespace gloomward {

// The rules of one inventory record as the client asks them: the list operations, stacks and
// Sort of rules/, and here those that need the loaded character's rows or the loaded item
// catalogue (which throws as ItemRepository::GetItemDetailById).
namespace InventoryCodes {
using gloomward::BOW;
using gloomward::DAGGER;
using gloomward::FOOD;
using gloomward::HAND1;
using gloomward::HAND2;
using gloomward::SHIELD;
using gloomward::STAFF;
}  // namespace InventoryCodes

bool IsBody(const std::string& id);
// For a trade offer: one piece fewer of a stack, or the entry gone.
void RemoveItem(Inventory& inventory, const std::string& slotId, int32_t count);

// Rows of six slots the loaded character has bought; throws as CharService::GetPlayerChar.
int32_t GetRowsUnlocked();
int32_t GetSlotCount();
// Entries waiting in the blacksmith's drop slots count as used.
int32_t CountFreeSlot(const Inventory& inventory);
std::optional<std::string> FindFirstFreeSlot(const Inventory& inventory);
// Answers the slot number; throws std::runtime_error "There are not slots free.".
int32_t AddItemOnFirstFreeSlot(Inventory& inventory, ItemInventory item);

// Everything worn, with the dual-wield penalty.
Attr GetSumAttrEquiped(const Inventory& inventory);
// Two weapons in the hands, neither a shield and not both daggers: each loses 15 % of its own
// attack.
void DoubleWeaponPenality(const Inventory& inventory, Attr& attr, const ItemInventory& item);

bool HasShield(const Inventory& inventory);
bool HasBow(const Inventory& inventory);
bool HasStaff(const Inventory& inventory);
bool HasDoubleDagger(const Inventory& inventory);
bool HasWeaponDoubleHands(const Inventory& inventory);
// A weapon in either hand that is neither two-handed nor a shield.
bool HasOneHanddedWeapon(const Inventory& inventory);
// A two-handed weapon in either hand.
bool HasTwoHanddedWeapon(const Inventory& inventory);

}  // namespace gloomward
