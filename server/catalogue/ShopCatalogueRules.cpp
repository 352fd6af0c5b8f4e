/*
 * Checks the game parameters, gem shop, chests, NPC upgrades, relics and negotiation tables of a
 * loaded catalogue. checkShopsAndRewards runs one check after the other; each walks its own list,
 * labels the entry at hand and tests it with the shared helpers. The first broken rule throws, so
 * a run reports one problem at a time and a normal return means all these rules hold. The
 * catalogue is only read, but its items must already be filled in, because loot and NPC prices are
 * looked up among them.
 */
#include <algorithm>
#include <array>

#include "rules/Currencies.h"
#include "rules/Requirements.h"
#include "rules/Slots.h"
#include "server/catalogue/CatalogueRules.h"
#include "server/catalogue/ContentFiles.h"
#include "server/catalogue/RuleHelpers.h"
#include "server/game/GameCodes.h"

namespace gloomward::server {
namespace {

// What a gem-shop product can deliver.
constexpr std::array<std::string_view, 11> PRODUCT_KINDS = {
    "keys", "gold", "gem", "energy", "horn", "horse", "wolf", "dragon", "d-elf", "draconid", "race-change"};
// Chests the client shows with rewards: the level-up reward and stash deliveries.
constexpr std::array<int32_t, 2> REWARD_CHESTS = {8, 100};
// checkParams compares these lengths exactly, so a table that is too long is refused like one that
// is too short.
constexpr size_t BLACKSMITH_LEVELS = 5;
constexpr size_t TIERS = 2;

// Tests each product's price, delivery and texts. A repeated sku is refused before the rest of its
// entry is looked at.
void checkGemShop(const Catalogue& catalogue) {
  UniqueIds skus(GEM_SHOP_FILE);
  for (const auto& product : catalogue.gemShop) {
    const std::string entry = idLabel("sku", product.sku);
    skus.add(product.sku, entry);
    // A product's price also carries a sku, so a plain Price is built from its amount and currency
    // to fit the shared check.
    requireCurrency(GEM_SHOP_FILE, entry, {product.price.price, product.price.currency}, "price");
    // requireCurrency lets 0 through, so the stricter bound needs its own test.
    require(product.price.price > 0, GEM_SHOP_FILE, entry, "the price must be above 0");
    require(product.price.sku == product.sku, GEM_SHOP_FILE, entry, "price.sku must repeat the product's sku");
    require(isOneOf(product.product.name, PRODUCT_KINDS), GEM_SHOP_FILE, entry,
            "product.name " + quote(product.product.name) + " is no kind the shop can deliver");
    require(product.product.count > 0, GEM_SHOP_FILE, entry, "product.count must be above 0");
    // Reads as "cash implies gem": gold for cash is refused, while a gem pack may cost any known
    // currency.
    require(product.price.currency != "cash" || product.product.name == "gem", GEM_SHOP_FILE, entry,
            "only gem packs are sold for real money (\"cash\")");
    requireTexts(GEM_SHOP_FILE, entry, product.name, "name");
    requireTexts(GEM_SHOP_FILE, entry, product.desc, "desc");
  }
}

// Tests each chest by itself first, then looks for the ones that must exist. The rules for price
// and roll depend on whether the chest is on sale, which npcLevel decides.
void checkChests(const Catalogue& catalogue) {
  UniqueIds ids(CHESTS_FILE);
  for (const auto& chest : catalogue.chests) {
    const ChestDetails& record = chest.record;
    const std::string entry = idLabel("id", std::to_string(record.id));
    ids.add(std::to_string(record.id), entry);
    require(!record.img.empty(), CHESTS_FILE, entry, "img is empty");
    requireTexts(CHESTS_FILE, entry, record.name, "name");
    requireTexts(CHESTS_FILE, entry, record.description, "description");
    require(record.npcLevel >= 0 && record.npcLevel <= MAX_NPC_LEVEL, CHESTS_FILE, entry,
            "npcLevel must be 0 (not sold) to 6");
    if (record.npcLevel > 0) {
      // Narrower than IsCurrency: on sale, only these two currencies are accepted.
      require(record.price.currency == "keys" || record.price.currency == "lcoin", CHESTS_FILE, entry,
              "a chest on sale costs keys or golden keys (\"lcoin\")");
      require(record.price.price > 0, CHESTS_FILE, entry, "a chest on sale costs more than 0");
      require(!record.drop.empty(), CHESTS_FILE, entry,
              "a chest on sale needs its roll in loot.json, which makes its drop chances");
    } else {
      // A chest that is not sold may leave its currency empty, but one that is given must still be
      // known.
      require(record.price.currency.empty() || IsCurrency(record.price.currency), CHESTS_FILE, entry,
              "unknown currency " + quote(record.price.currency));
    }
    require(record.lv >= 0 && record.tier >= 1, CHESTS_FILE, entry, "lv must be 0 or more, tier 1 or more");
    // Equal bounds are fine, so 0 and 0 passes; 50 and 20 fails.
    require(record.gold_min >= 0 && record.gold_min <= record.gold_max, CHESTS_FILE, entry,
            "gold needs 0 <= gold_min <= gold_max");
    // requireLoot accepts an empty list, so emptiness is refused here.
    require(!chest.contents.loot.empty(), CHESTS_FILE, entry, "the loot table is empty");
    requireLoot(catalogue, CHESTS_FILE, entry, chest.contents.loot);
  }
  // The loop above can't notice a chest that isn't there, hence this second pass. No entry can be
  // named for it, so the label stays empty.
  for (const int32_t id : REWARD_CHESTS) {
    const bool present = std::any_of(catalogue.chests.begin(), catalogue.chests.end(),
                                     [&](const ChestKind& chest) { return chest.record.id == id; });
    require(present, CHESTS_FILE, "",
            "the chest " + std::to_string(id) + " is missing (the client shows it with rewards)");
  }
}

// Together the tests leave exactly one entry for each id in NPC_IDS: repeated and unknown names
// fail in the first loop, absent ones in the second.
void checkNpcImprovements(const Catalogue& catalogue) {
  UniqueIds names(NPC_FILE);
  for (const auto& npc : catalogue.npcs) {
    const std::string entry = idLabel("name", npc.name);
    names.add(npc.name, entry);
    require(isOneOf(npc.name, NPC_IDS), NPC_FILE, entry, "unknown NPC id " + quote(npc.name));
    // Level 6 is the last, so nothing starts from it: 6 - 1 = 5 steps. The loop below relies on
    // this count to cover every step.
    require(npc.levels.size() == MAX_NPC_LEVEL - 1, NPC_FILE, entry,
            "levels needs one entry per level-up, 1 to 6: five in all");
    for (size_t k = 0; k < npc.levels.size(); ++k) {
      const NPCLevel& level = npc.levels[k];
      const std::string levelEntry = entry + ", levels[" + std::to_string(k) + "]";
      // Ties position to level: levels[0] must have lv 1 and levels[4] lv 5. A right-sized list
      // with swapped or repeated steps is refused.
      require(level.lv == static_cast<int32_t>(k) + 1, NPC_FILE, levelEntry,
              "lv must be " + std::to_string(k + 1) + ", the level this step starts from");
      require(level.gold >= 0, NPC_FILE, levelEntry, "gold cannot be negative");
      // A step may ask for no items at all; the loop then tests nothing.
      for (const auto& loot : level.price) {
        requireItem(catalogue, NPC_FILE, levelEntry, loot.id, "price");
        require(loot.count > 0, NPC_FILE, levelEntry, "an item count must be above 0");
      }
      // Unlike gold, which may be 0, the gem price must be present and above 0 at every step.
      require(level.price2.currency == "gem" && level.price2.price > 0, NPC_FILE, levelEntry,
              "price2 is a price in gems above 0");
    }
  }
  // The reverse of the isOneOf test above: every known id must have an entry.
  for (const auto id : NPC_IDS) {
    const bool present = std::any_of(catalogue.npcs.begin(), catalogue.npcs.end(),
                                     [&](const NPCImprovement& npc) { return npc.name == id; });
    require(present, NPC_FILE, "", "the NPC " + quote(id) + " has no improvement levels");
  }
}

// Tests the relics' ids, texts, rarity, price and requirements. An empty requirement list passes.
void checkRelics(const Catalogue& catalogue) {
  UniqueIds ids(RELICS_FILE);
  for (const auto& relic : catalogue.relics) {
    const std::string entry = idLabel("id", std::to_string(relic.id));
    ids.add(std::to_string(relic.id), entry);
    requireTexts(RELICS_FILE, entry, relic.name, "name");
    requireTexts(RELICS_FILE, entry, relic.description, "description");
    require(!relic.img.empty(), RELICS_FILE, entry, "img is empty");
    require(relic.rarity >= MIN_RARITY && relic.rarity <= MAX_RARITY, RELICS_FILE, entry, "rarity must be 1 to 7");
    // The currency must be known even for a relic that isn't sold.
    requireCurrency(RELICS_FILE, entry, relic.price, "price");
    // Reads as "on sale implies a price above 0": a relic that isn't sold may cost 0.
    require(!relic.sell || relic.price.price > 0, RELICS_FILE, entry, "a relic on sale costs more than 0");
    for (const auto& requirement : relic.require) {
      require(isOneOf(requirement, RELIC_REQUIREMENTS), RELICS_FILE, entry,
              "unknown requirement " + quote(requirement) + " (\"staff\", \"bow\" or \"ddagger\")");
    }
  }
}

// Both tables must have the full length before their values are tested. A price of 0 passes in
// either.
void checkNegotiationDetails(const Catalogue& catalogue) {
  const NegotiationDetails& details = catalogue.negotiationDetails;
  require(details.openPrice.size() == MAX_RARITY && details.minimumPrice.size() == MAX_RARITY, NEGOTIATION_FILE, "",
          "openPrice and minimumPrice need one entry per rarity, 7 each");
  for (const auto& price : details.openPrice) requireCurrency(NEGOTIATION_FILE, "openPrice", price, "openPrice");
  for (const int32_t minimum : details.minimumPrice) {
    require(minimum >= 0, NEGOTIATION_FILE, "minimumPrice", "a minimum price cannot be negative");
  }
}

void checkParams(const Catalogue& catalogue) {
  const GameParams& params = catalogue.params;
  require(params.maxLevel > 0, PARAMS_FILE, "", "maxLevel must be above 0");
  require(params.timePerEnergyMinutes > 0 && params.timePerTicketMinutes > 0, PARAMS_FILE, "",
          "timePerEnergyMinutes and timePerTicketMinutes must be above 0");
  // ALL_ROWS is cast because size() is unsigned, and comparing signed with unsigned values would
  // convert silently.
  require(params.slotsPrices.size() == static_cast<size_t>(ALL_ROWS), PARAMS_FILE, "",
          "slotsPrices needs one price per backpack row to buy, 9 in all");
  for (const auto& price : params.slotsPrices) {
    requireCurrency(PARAMS_FILE, "slotsPrices", price, "slotsPrices");
    require(price.price > 0, PARAMS_FILE, "slotsPrices", "a row costs more than 0");
  }
  // Only the lengths of the three tables are tested here, not the values in them.
  require(params.blacksmithLevelUpPrices.size() == BLACKSMITH_LEVELS &&
              params.blacksmithRarityMultiplier.size() == MAX_RARITY && params.blacksmithTierMultiplier.size() == TIERS,
          PARAMS_FILE, "", "the blacksmith tables need 5 level prices, 7 rarity and 2 tier multipliers");
}

}  // namespace

// The checks don't build on each other; their order only decides which problem is reported first
// when there are several.
void checkShopsAndRewards(const Catalogue& catalogue) {
  checkParams(catalogue);
  checkGemShop(catalogue);
  checkChests(catalogue);
  checkNpcImprovements(catalogue);
  checkRelics(catalogue);
  checkNegotiationDetails(catalogue);
}

}  // namespace gloomward::server
