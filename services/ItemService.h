#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "model/Inventory.h"
#include "rules/BodySlots.h"

namespace gloomward {

// The fixed type codes of items (the body slots and the weapon main types), and using a
// consumable.
class ItemService {
 public:
  // Body slot codes; a ring (main type "rin") fits both "rin1" and "rin2".
  static constexpr const std::array<std::string_view, 13>& body = BODY_SLOTS;
  // Weapon main types, which go into the hand slots; a shield counts as one.
  static constexpr const std::array<std::string_view, 9>& weapons = WEAPONS;

  // Exact, case-sensitive comparisons.
  static bool IsBody(std::string_view code);
  static bool IsWeapon(std::string_view code);
  // "han1" or "han2".
  static bool IsHand(std::string_view code);

  // Asks the server to use one piece of the item in that numbered slot, naming the slot; then
  // takes the piece from that same stack, applies the item's effect and calls `success`.
  // Throws std::invalid_argument when the slot holds no item.
  static void ConsumeItem(const std::string& slotId, const ItemInventory& item, std::function<void()> success);
};

}  // namespace gloomward
