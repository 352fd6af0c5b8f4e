#pragma once

#include <string>

#include "model/Price.h"

namespace gloomward {

// Whether the loaded character holds the price: "gold", "keys", "gem", "ticket" (arena
// tickets) or "lcoin" (golden keys); false for any other currency.
bool HasAmount(const Price& price);
// HasAmount; when false, the missing-currency dialog of the price's currency (none for a
// currency without one), shown only if no other dialog is open.
bool HasAmountDialog(const Price& price);
// The localised name of the price's currency.
std::string GetCurrencyFormated(const Price& price);

}  // namespace gloomward
