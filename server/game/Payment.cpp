#include "server/game/Payment.h"

#include <stdexcept>
#include <string>

namespace gloomward::server {
namespace {

constexpr int32_t KEYS_PER_GOLDEN_KEY = 10;

// The character's purse for a currency id; nullptr for one nothing can be paid with.
int32_t* purseOf(PlayerChar& character, const std::string& currency) {
  if (currency == "gold") return &character.gold;
  if (currency == "keys") return &character.k;
  if (currency == "gem") return &character.gems;
  if (currency == "lcoin") return &character.luckcoin;
  return nullptr;
}

}  // namespace

void pay(PlayerChar& character, const Price& price, const std::string& forWhat) {
  int32_t* purse = purseOf(character, price.currency);
  if (!purse) throw std::invalid_argument(forWhat + " costs " + price.currency + ", which cannot pay for anything.");
  if (*purse < price.price) {
    throw std::invalid_argument("Not enough " + price.currency + ": " + forWhat + " costs " +
                                std::to_string(price.price) + " and the character has " + std::to_string(*purse) + ".");
  }
  *purse -= price.price;
  if (price.currency == "keys") character.luckcoin += price.price / KEYS_PER_GOLDEN_KEY;
}

}  // namespace gloomward::server
