#include "repository/ShopRepository.h"

#include <utility>

#include "net/None.h"
#include "net/Repository.h"

namespace gloomward {

void ShopRepository::BuyRowSlots(std::function<void()> success) {
  Repository<None>().Post("/shop/buy/slot", Repository<None>::OnDone(std::move(success)));
}

}  // namespace gloomward
