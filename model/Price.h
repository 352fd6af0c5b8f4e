#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "model/CurrencyType.h"
#include "model/JsonFwd.h"

namespace gloomward {

// An amount in one currency.
struct Price {
  int32_t price = 0;
  std::string currency;  // currency id: "gold", "keys", "gem", "exp", "trophies", "cash", "ticket", "lcoin"

  Price() = default;
  Price(int32_t amount, std::string currencyId) : price(amount), currency(std::move(currencyId)) {}
  Price(int32_t amount, const CurrencyType& type) : price(amount), currency(type.id) {}

  // Throws as CurrencyType::GetCurrency for an id outside the catalogue.
  const CurrencyType& GetCurrency() const { return CurrencyType::GetCurrency(currency); }
  bool HasCurrency() const { return !currency.empty(); }
};

// JSON mappings, defined in model/Price.cpp.
void to_json(Json& json, const Price& record);
void from_json(const Json& json, Price& record);

}  // namespace gloomward
