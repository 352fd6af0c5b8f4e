#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/PlayerChar.h"
#include "model/Price.h"

namespace gloomward {

// What a character holds of each currency, and how amounts change.

inline constexpr int32_t KEYS_PER_GOLDEN_KEY = 10;

// An id of the currency catalogue (CurrencyType).
bool IsCurrency(std::string_view currencyId);
// "gold", "keys" or "gem": a currency the server may deliver as an item, which takes no slot.
bool IsValuable(std::string_view itemId);

// What the character holds of "gold", "keys", "gem", "ticket" (arena tickets) or "lcoin"
// (golden keys); nothing for any other currency.
std::optional<int32_t> HeldAmount(const PlayerChar& character, std::string_view currencyId);
// The character holds at least the price; false for a currency HeldAmount does not know.
bool CanAfford(const PlayerChar& character, const Price& price);
// A currency both tested by CanAfford and changed by ChangeAmount: one a price can be paid in.
bool CanPayWith(std::string_view currencyId);

// Adds (`increment`) or subtracts the price on "gold", "gem", "keys", "trophies" or "lcoin",
// with no bound. Throws std::invalid_argument "Not possible to AddAmount. currency=" + id for any
// other currency, changing nothing. Answers the golden keys the change earns, which the caller
// adds: one per whole ten keys spent, none for keys received.
int32_t ChangeAmount(PlayerChar& character, const Price& price, bool increment);

}  // namespace gloomward
