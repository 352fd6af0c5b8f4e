#pragma once

#include <functional>

namespace gloomward {

// The shops' purchases.
class ShopRepository {
 public:
  // POST "/shop/buy/slot": one more row of six backpack slots, paid on the server.
  static void BuyRowSlots(std::function<void()> success);
};

}  // namespace gloomward
