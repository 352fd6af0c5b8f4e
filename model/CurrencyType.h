#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gloomward {

// One entry of the fixed currency catalogue. The id is also the localisation key of the
// currency's name.
struct CurrencyType {
  struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
  };

  std::string_view id;
  std::string_view img;  // picture under "Items/currency/"; empty for none
  Rgba color;

  // The picture's resource path.
  std::string GetSprite() const { return "Items/currency/" + std::string(img); }

  // Throws std::invalid_argument "Currency not found. currencyName=" + id for an id outside
  // the catalogue.
  static const CurrencyType& GetCurrency(std::string_view currencyId);
};

inline constexpr CurrencyType GOLD{"gold", "coin", {255, 240, 0, 255}};
inline constexpr CurrencyType KEYS{"keys", "key", {}};
inline constexpr CurrencyType GEM{"gem", "blue-gem", {16, 90, 251, 255}};
inline constexpr CurrencyType EXP{"exp", "exp", {}};
inline constexpr CurrencyType TROPHIES{"trophies", "trophy", {}};
inline constexpr CurrencyType CASH{"cash", "", {}};
inline constexpr CurrencyType TICKET{"ticket", "arena-ticket", {}};
inline constexpr CurrencyType G_KEYS{"lcoin", "gkey", {}};

// The catalogue in its fixed order.
inline constexpr std::array<CurrencyType, 8> CURRENCY_TYPES{GOLD, KEYS, GEM, EXP, TROPHIES, CASH, TICKET, G_KEYS};

inline const CurrencyType& CurrencyType::GetCurrency(std::string_view currencyId) {
  for (const CurrencyType& currency : CURRENCY_TYPES)
    if (currency.id == currencyId) return currency;
  throw std::invalid_argument("Currency not found. currencyName=" + std::string(currencyId));
}

}  // namespace gloomward
