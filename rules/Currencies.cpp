/*
 * Maps currency ids to the fields of a character that hold them and does the arithmetic on those
 * fields. One table drives testing, paying and changing, so the three agree on which currencies
 * they handle. ChangeAmount does not check the balance; a caller that must not overspend asks
 * CanAfford first.
 */
#include "rules/Currencies.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "model/CurrencyType.h"

namespace gloomward {
namespace {

// Where each currency a character holds is kept, whether CanAfford tests it and whether
// ChangeAmount moves it.
struct Purse {
  std::string_view currency;
  int32_t PlayerChar::*field;
  bool tested;
  bool changed;
};

// The flags differ for two rows: trophies can be changed but not tested, so no price in them is
// affordable, and arena tickets can be tested but ChangeAmount throws for them.
constexpr Purse PURSES[] = {
    {GOLD.id, &PlayerChar::gold, true, true},
    {KEYS.id, &PlayerChar::k, true, true},
    {GEM.id, &PlayerChar::gems, true, true},
    {TROPHIES.id, &PlayerChar::trophies, false, true},
    {TICKET.id, &PlayerChar::arenaTickets, true, false},
    {G_KEYS.id, &PlayerChar::luckcoin, true, true},
};

const Purse* purseOf(std::string_view currency) {
  for (const Purse& purse : PURSES)
    if (purse.currency == currency) return &purse;
  return nullptr;
}

}  // namespace

bool IsCurrency(std::string_view currencyId) {
  for (const CurrencyType& currency : CURRENCY_TYPES)
    if (currency.id == currencyId) return true;
  return false;
}

bool IsValuable(std::string_view itemId) { return itemId == GOLD.id || itemId == KEYS.id || itemId == GEM.id; }

std::optional<int32_t> HeldAmount(const PlayerChar& character, std::string_view currencyId) {
  const Purse* purse = purseOf(currencyId);
  if (!purse || !purse->tested) return std::nullopt;
  // The arrow binds tighter than .*, so this takes the member pointer from the row and applies it
  // to the character.
  return character.*purse->field;
}

bool CanAfford(const PlayerChar& character, const Price& price) {
  const auto held = HeldAmount(character, price.currency);
  // An unknown or untested currency has no amount and so fails even for a price of 0.
  return held && *held >= price.price;
}

bool CanPayWith(std::string_view currencyId) {
  const Purse* purse = purseOf(currencyId);
  return purse && purse->tested && purse->changed;
}

int32_t ChangeAmount(PlayerChar& character, const Price& price, bool increment) {
  const Purse* purse = purseOf(price.currency);
  if (!purse || !purse->changed) throw std::invalid_argument("Not possible to AddAmount. currency=" + price.currency);
  int32_t& held = character.*purse->field;
  held = increment ? held + price.price : held - price.price;
  // Only keys being spent earn anything. The division drops the remainder: 25 keys earn 2 golden
  // keys and 9 earn none, and the remainder is not carried to a later call.
  if (price.currency != KEYS.id || increment) return 0;
  // 64 bits: the magnitude of the lowest int32 does not fit in one.
  return static_cast<int32_t>(std::llabs(static_cast<long long>(price.price)) / KEYS_PER_GOLDEN_KEY);
}

}  // namespace gloomward
