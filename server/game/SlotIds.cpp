/*
 * Counts the unlocked numbered slots and reads slot ids strictly, so each number has one accepted
 * spelling.
 */
#include "server/game/SlotIds.h"

#include <charconv>

namespace gloomward::server {

// Two rows give 18 + 6 * 2 = 30, slots "0" to "29".
int32_t unlockedSlotCount(int32_t rows) { return BACKPACK_SLOTS + SLOTS_PER_ROW * rows; }

std::optional<int32_t> slotNumber(std::string_view id) {
  const bool plainDecimal = !id.empty() && id.front() >= '0' && id.front() <= '9' &&
                            (id.size() == 1 || id.front() != '0');
  if (!plainDecimal) return std::nullopt;
  int32_t number = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
  // Catches numbers too large for int32 and trailing text, as in "7 ".
  if (error != std::errc{} || end != id.data() + id.size()) return std::nullopt;
  return number;
}

}  // namespace gloomward::server
