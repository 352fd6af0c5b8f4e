/*
 * Reads attribute texts and tells from an item's details what it is, which level it needs and
 * where it can be worn. The first entry of the type list is the main type, which decides between
 * weapon and armour; "2h" and "foo" may stand anywhere in the list. No function keeps state.
 */
#include "server/game/ItemRules.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "server/game/GameCodes.h"

namespace gloomward::server {
namespace {

// Level needed by rarity (index rarity - 1).
constexpr std::array<int32_t, 7> TIER1_LEVELS{0, 0, 0, 3, 5, 10, 15};
constexpr std::array<int32_t, 7> TIER2_LEVELS{12, 14, 16, 18, 20, 22, 25};

}  // namespace

std::optional<ItemAttributeValue> parseItemAttribute(std::string_view text) {
  const size_t hyphen = text.find('-');
  if (hyphen == std::string_view::npos) return std::nullopt;
  const std::string_view code = text.substr(0, hyphen);
  const std::string_view digits = text.substr(hyphen + 1);
  if (!isOneOf(code, ITEM_ATTRIBUTES) || digits.empty()) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Both tests are needed: std::from_chars reads "12x" without error but stops at the x, and it
  // reports an error for a number beyond int32_t.
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return ItemAttributeValue{std::string(code), value};
}

bool isEquipment(const ItemDetails& item) {
  return !item.type.empty() && (isOneOf(item.type.front(), WEAPONS) || isOneOf(item.type.front(), ARMOUR));
}

bool isTwoHanded(const ItemDetails& item) {
  return std::find(item.type.begin(), item.type.end(), "2h") != item.type.end();
}

// The rarity test also keeps the index r - 1 inside the tables. Rarity 5 needs level 5 in tier 1
// and level 20 in tier 2; other tiers need none.
int32_t requiredLevel(const ItemDetails& item) {
  const bool food = std::find(item.type.begin(), item.type.end(), "foo") != item.type.end();
  if (food || item.groupable || item.r < MIN_RARITY || item.r > MAX_RARITY) return 0;
  if (item.tier == 1) return TIER1_LEVELS[item.r - 1];
  if (item.tier == 2) return TIER2_LEVELS[item.r - 1];
  return 0;
}

bool fitsBodySlot(const ItemDetails& item, std::string_view slot) {
  if (item.type.empty()) return false;
  const std::string& main = item.type.front();
  if (isOneOf(main, WEAPONS)) return slot == "han1" || slot == "han2";
  // "rin" names neither ring slot, so it is settled before the comparison of type and slot below.
  if (main == "rin") return slot == "rin1" || slot == "rin2";
  return isOneOf(main, ARMOUR) && main == slot;
}

}  // namespace gloomward::server
