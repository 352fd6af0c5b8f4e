/*
 * Prices and buys the next backpack row. The price comes from the server parameters, and the local
 * character changes only in the callback of the purchase request, so until then row count and
 * balance stay as they were.
 */
#include "services/InventoryShopService.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "repository/ParamsRepository.h"
#include "repository/ShopRepository.h"
#include "services/CharAmounts.h"
#include "services/CharService.h"
#include "services/PriceAmounts.h"
#include "ui/DialogUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

const Price& InventoryShopService::GetPriceNextRowSlots() {
  const PlayerChar& character = CharService::GetPlayerChar();
  if (character.HasAllSlots()) throw std::logic_error("Char already have all slots.");
  const auto& prices = ParamsRepository::GetParams().slotsPrices;
  const auto rows = static_cast<size_t>(character.GetSlotsBought());
  if (rows >= prices.size()) {
    throw std::out_of_range("No price for backpack row " + std::to_string(rows + 1) + "; the server lists " +
                            std::to_string(prices.size()) + ".");
  }
  // The rows already bought serve as the index of the next one: with 2 bought, the third price,
  // prices[2], applies, so the list needs at least 3 entries.
  return prices[rows];
}

void InventoryShopService::BuyRowSlots(std::function<void()> success) {
  // Kept by value for the callback: once the row is added, GetPriceNextRowSlots would look up the
  // row after it.
  const Price price = GetPriceNextRowSlots();
  if (!HasAmountDialog(price)) {
    LockUtil::Unlock();
    return;
  }
  ShopRepository::BuyRowSlots([price, success = std::move(success)] {
    // Looked up again when the answer arrives, so no reference to the character is held during the
    // request.
    PlayerChar& character = CharService::GetPlayerChar();
    ++character.shop.slot;
    RemoveAmount(character, price);
    DialogUtil::Ok(MultilanguageRepository::GetValue("slots_added"),
                   MultilanguageRepository::GetValue("slots_added_inventory"));
    if (success) success();
  });
}

}  // namespace gloomward
