/*
 * Maps between slot ids, which are text, and slot numbers, and finds room in the numbered slots.
 * FreeSlots builds the list of open numbers, FindFirstFreeSlot takes its head, and
 * AddItemOnFirstFreeSlot puts the item there.
 */
#include "rules/Slots.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>
#include <utility>

#include "rules/InventorySlots.h"

namespace gloomward {

bool IsBlacksmithSlot(std::string_view id) { return std::ranges::find(BLACKSMITH_SLOTS, id) != BLACKSMITH_SLOTS.end(); }

std::optional<int32_t> SlotNumber(std::string_view id) {
  // from_chars alone would take "-7" and "07"; this keeps one spelling per number, with "0" itself
  // allowed.
  const bool plainDecimal =
      !id.empty() && id.front() >= '0' && id.front() <= '9' && (id.size() == 1 || id.front() != '0');
  if (!plainDecimal) return std::nullopt;
  int32_t number = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
  // Refuses a number too large for int32_t and text left over after the digits, as in "7 ".
  if (error != std::errc{} || end != id.data() + id.size()) return std::nullopt;
  return number;
}

int32_t UnlockedSlotCount(int32_t rows) { return BACKPACK_SLOTS + SLOTS_PER_ROW * rows; }

int32_t CountFreeSlot(const Inventory& inventory, int32_t rows) {
  // With no rows bought, 17 backpack entries and one in "500" give 0 here, while FreeSlots still
  // lists one number.
  return UnlockedSlotCount(rows) - static_cast<int32_t>(inventory.slots.size());
}

std::vector<std::string> FreeSlots(const Inventory& inventory, int32_t rows) {
  std::set<std::string_view> taken;
  // The views point into the inventory, which must stay unchanged while the set is in use.
  for (const Slot& slot : inventory.slots) taken.insert(slot.i);
  std::vector<std::string> free;
  const int32_t unlocked = UnlockedSlotCount(rows);
  for (int32_t number = 0; number < unlocked; ++number) {
    std::string id = std::to_string(number);
    if (!taken.contains(id)) free.push_back(std::move(id));
  }
  return free;
}

std::optional<std::string> FindFirstFreeSlot(const Inventory& inventory, int32_t rows) {
  std::vector<std::string> free = FreeSlots(inventory, rows);
  if (free.empty()) return std::nullopt;
  return std::move(free.front());
}

int32_t AddItemOnFirstFreeSlot(Inventory& inventory, ItemInventory item, int32_t rows) {
  const auto free = FindFirstFreeSlot(inventory, rows);
  if (!free) throw std::runtime_error("There are not slots free.");
  AddItemInventory(inventory, std::move(item), *free);
  // The id was made by std::to_string from a number of 0 or more, so SlotNumber has a value here.
  return *SlotNumber(*free);
}

bool CompareTo(const Slot& a, const Slot& b) { return a.i < b.i; }

void Sort(Inventory& inventory) {
  std::ranges::stable_sort(inventory.slots, CompareTo);
  std::ranges::stable_sort(inventory.body, CompareTo);
}

}  // namespace gloomward
