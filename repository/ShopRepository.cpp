/*
 * Sends the shop requests and passes `success` on; no data held on the client changes here, so the
 * caller has to update its own copy.
 */
#include "repository/ShopRepository.h"

#include <utility>

#include "net/None.h"
#include "net/PathParam.h"
#include "net/Repository.h"

namespace gloomward {

void ShopRepository::BuyRowSlots(std::function<void()> success) {
  Repository<None>().Post("/shop/buy/slot", Repository<None>::OnDone(std::move(success)));
}

void ShopRepository::Sell(const std::string& slotId, std::function<void()> success) {
  Repository<None>().Post("/shop/sell/" + pathParam(slotId), Repository<None>::OnDone(std::move(success)));
}

}  // namespace gloomward
