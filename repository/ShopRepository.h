#pragma once

#include <functional>
#include <string>

namespace gloomward {

// The shops' purchases.
class ShopRepository {
 public:
  // POST "/shop/buy/slot": one more row of six backpack slots, paid on the server.
  static void BuyRowSlots(std::function<void()> success);
  // POST "/shop/sell/" + slot id: the server sells one piece of the item in that slot.
  static void Sell(const std::string& slotId, std::function<void()> success);
};

}  // namespace gloomward
