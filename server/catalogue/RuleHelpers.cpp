/*
 * Checks single values of a catalogue entry (texts, prices, item ids, loot tables) and throws at
 * the first one that breaks its rule. requireLoot builds on requireItem, and every check goes
 * through require, so a normal return means the value passed.
 */
#include "server/catalogue/RuleHelpers.h"

#include "rules/Currencies.h"

namespace gloomward::server {

void requireTexts(std::string_view file, const std::string& entry, const MultiText& text, std::string_view field) {
  require(!text.en.empty() && !text.pt.empty(), file, entry,
          std::string(field) + " needs both an English (en) and a Portuguese (pt) text");
}

void requireCurrency(std::string_view file, const std::string& entry, const Price& price, std::string_view field) {
  require(IsCurrency(price.currency), file, entry,
          std::string(field) + " has the unknown currency " + quote(price.currency));
  // A price of 0 passes here; callers that need more than 0 test that themselves.
  require(price.price >= 0, file, entry, std::string(field) + " is negative");
}

void requireItem(const Catalogue& catalogue, std::string_view file, const std::string& entry, const std::string& itemId,
                 std::string_view field) {
  require(catalogue.findItem(itemId) != nullptr, file, entry,
          std::string(field) + " names the unknown item " + quote(itemId));
}

void requireLoot(const Catalogue& catalogue, std::string_view file, const std::string& entry,
                 const std::vector<LootDrop>& loot) {
  // An empty list passes, so a caller that needs some loot has to test for it first.
  for (const auto& drop : loot) {
    requireItem(catalogue, file, entry, drop.item, "loot");
    require(drop.chance > 0 && drop.chance <= 1, file, entry,
            "the loot chance of " + quote(drop.item) + " must be above 0 and at most 1");
    // With max 2, a min of 2 passes, while a min of 0 or 3 fails.
    require(drop.min >= 1 && drop.min <= drop.max, file, entry,
            "the loot pieces of " + quote(drop.item) + " need 1 <= min <= max");
  }
}

}  // namespace gloomward::server
