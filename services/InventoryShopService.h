#pragma once

#include <functional>

#include "model/Price.h"

namespace gloomward {

// Buying rows of six backpack slots.
class InventoryShopService {
 public:
  // The "/params" price of the next row. Throws std::logic_error "Char already have all
  // slots." when every row is bought, std::out_of_range when the server lists no price for it.
  static const Price& GetPriceNextRowSlots();
  // Without the money shows the missing-currency dialog and releases the screen lock; else
  // asks the server, then adds the row, takes the price and tells the player.
  static void BuyRowSlots(std::function<void()> success);
};

}  // namespace gloomward
