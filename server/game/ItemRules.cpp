#include "server/game/ItemRules.h"

#include <algorithm>
#include <charconv>

#include "server/game/GameCodes.h"

namespace gloomward::server {

std::optional<ItemAttributeValue> parseItemAttribute(std::string_view text) {
  const size_t hyphen = text.find('-');
  if (hyphen == std::string_view::npos) return std::nullopt;
  const std::string_view code = text.substr(0, hyphen);
  const std::string_view digits = text.substr(hyphen + 1);
  if (!isOneOf(code, ITEM_ATTRIBUTES) || digits.empty()) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return ItemAttributeValue{std::string(code), value};
}

bool isEquipment(const ItemDetails& item) {
  return !item.type.empty() && (isOneOf(item.type.front(), WEAPONS) || isOneOf(item.type.front(), ARMOUR));
}

bool isTwoHanded(const ItemDetails& item) {
  return std::find(item.type.begin(), item.type.end(), "2h") != item.type.end();
}

bool fitsBodySlot(const ItemDetails& item, std::string_view slot) {
  if (item.type.empty()) return false;
  const std::string& main = item.type.front();
  if (isOneOf(main, WEAPONS)) return slot == "han1" || slot == "han2";
  if (main == "rin") return slot == "rin1" || slot == "rin2";
  return isOneOf(main, ARMOUR) && main == slot;
}

}  // namespace gloomward::server
