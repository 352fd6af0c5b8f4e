/*
 * Takes a price off a character, testing first the currency and then the amount held, so a refusal
 * comes before anything is changed.
 */
#include "server/game/Payment.h"

#include <stdexcept>
#include <string>

#include "rules/Currencies.h"

namespace gloomward::server {

void pay(PlayerChar& character, const Price& price, const std::string& forWhat) {
  if (!CanPayWith(price.currency)) {
    throw std::invalid_argument(forWhat + " costs " + price.currency + ", which cannot pay for anything.");
  }
  if (!CanAfford(character, price)) {
    throw std::invalid_argument("Not enough " + price.currency + ": " + forWhat + " costs " +
                                std::to_string(price.price) + " and the character has " +
                                std::to_string(*HeldAmount(character, price.currency)) + ".");
  }
  // ChangeAmount takes the price and returns the golden keys earned by spending it, credited here.
  character.luckcoin += ChangeAmount(character, price, false);
}

}  // namespace gloomward::server
