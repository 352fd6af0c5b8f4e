#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/Attr.h"
#include "model/Inventory.h"

namespace gloomward {

// The rules of one inventory record: finding, adding, moving and removing entries, free
// slots, the worn attributes and the weapon queries. Pointers to entries stay valid until the
// next change of that list.
namespace InventoryCodes {
inline constexpr const char* HAND1 = "han1";
inline constexpr const char* HAND2 = "han2";
inline constexpr const char* DAGGER = "dag";
inline constexpr const char* FOOD = "foo";
inline constexpr const char* SHIELD = "shi";
inline constexpr const char* BOW = "bow";
inline constexpr const char* STAFF = "sta";
}  // namespace InventoryCodes

// The first body entry with that code; null when there is none.
Slot* GetSlotBody(Inventory& inventory, const std::string& code);
const Slot* GetSlotBody(const Inventory& inventory, const std::string& code);
Slot* GetSlotBackpack(Inventory& inventory, const std::string& id);
Slot* GetSlotChest(Inventory& inventory, int32_t number);
// The first numbered entry, in list order, holding that catalogue id.
Slot* GetSlotFromItemId(Inventory& inventory, const std::string& itemId);
// Only the first stack of the item counts.
bool HasItemCount(Inventory& inventory, const std::string& itemId, int32_t count);
bool IsBody(const std::string& id);

// To the body for a body code, otherwise to the numbered slots.
void AddItem(Inventory& inventory, ItemInventory item, const std::string& id);
void AddItemBody(Inventory& inventory, ItemInventory item, const std::string& id);
void AddItemInventory(Inventory& inventory, ItemInventory item, const std::string& id);
void AddSlot(Inventory& inventory, Slot slot);
// Removes every entry with that id and answers the first one's item.
std::optional<ItemInventory> RemoveItem(Inventory& inventory, const std::string& id);
std::optional<ItemInventory> RemoveItemFromBody(Inventory& inventory, const std::string& id);
std::optional<ItemInventory> RemoveItemFromInventory(Inventory& inventory, const std::string& id);
// Nothing happens when `from` is empty.
void MoveItem(Inventory& inventory, const std::string& from, const std::string& to);
void SwapItem(Inventory& inventory, const std::string& a, const std::string& b);
// For a trade offer: one piece fewer of a stack, or the entry gone.
void RemoveItem(Inventory& inventory, const std::string& slotId, int32_t count);
// Takes `count` pieces; a request for as many pieces as the stack holds or more removes it.
void RemoveItemOrDecrementCount(Inventory& inventory, Slot& slot, int32_t count);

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
// Never true: what makes a weapon one- or two-handed for these two is still open.
bool HasOneHanddedWeapon(const Inventory& inventory);
bool HasTwoHanddedWeapon(const Inventory& inventory);

// Both lists by slot id as text; done before every save.
void Sort(Inventory& inventory);

}  // namespace gloomward
