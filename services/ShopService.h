#pragma once

#include <functional>

#include "model/Inventory.h"

namespace gloomward {

// Selling items back to the merchant.
class ShopService {
 public:
  // The server first holds the slots as shown, then sells one piece of the item in
  // `slot.i`; when it confirms, the piece leaves the inventory, the gold it paid is added,
  // and "NEW_ITEM_EQUIPED", `success` and "UpdateDailyQuestEvent" follow.
  static void Sell(const Slot& slot, std::function<void()> success);
  // One piece of the item in `slot.i` leaves the inventory (a body slot or a numbered
  // one) and its price in gold goes to the character.
  static void ItemSold(const Slot& slot);
};

}  // namespace gloomward
