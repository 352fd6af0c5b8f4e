#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Inventory.h"

namespace gloomward {

// The numbered slots: a backpack of 18 always unlocked, then chests opened by six-slot rows
// bought (0 to 9 rows, "0" to "71" in all), and the blacksmith's drop slots. An item waiting in
// a drop slot stays in `slots` and counts against the free slots.

inline constexpr int32_t BACKPACK_SLOTS = 18;  // "0" to "17"
inline constexpr int32_t SLOTS_PER_ROW = 6;
inline constexpr int32_t ALL_ROWS = 9;
inline constexpr std::string_view SLOT_IMPROVE = "500";
inline constexpr std::string_view SLOT_CREATE_MATERIAL = "510";
inline constexpr std::string_view SLOT_IDENTIFY = "520";
inline constexpr std::array<std::string_view, 3> BLACKSMITH_SLOTS{SLOT_IMPROVE, SLOT_CREATE_MATERIAL, SLOT_IDENTIFY};

bool IsBlacksmithSlot(std::string_view id);
// The number of a slot id written in plain decimal ("7"; not "07", "+7", "-7" or "7 "); nothing
// for any other text.
std::optional<int32_t> SlotNumber(std::string_view id);

// Numbered slots unlocked with `rows` rows bought: "0" up to this count − 1.
int32_t UnlockedSlotCount(int32_t rows);
// Unlocked slots minus every numbered entry, drop slots included.
int32_t CountFreeSlot(const Inventory& inventory, int32_t rows);
// The unlocked slot numbers no entry holds, lowest first.
std::vector<std::string> FreeSlots(const Inventory& inventory, int32_t rows);
// The lowest of them; nothing when every unlocked slot is taken.
std::optional<std::string> FindFirstFreeSlot(const Inventory& inventory, int32_t rows);
// Puts the item there and answers the number; throws std::runtime_error "There are not slots
// free." when there is none.
int32_t AddItemOnFirstFreeSlot(Inventory& inventory, ItemInventory item, int32_t rows);

// Slot ids compared as text: "10" comes before "2".
bool CompareTo(const Slot& a, const Slot& b);
// Both lists by slot id as text, keeping the order of equal ids; done before every save.
void Sort(Inventory& inventory);

}  // namespace gloomward
