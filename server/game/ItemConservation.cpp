/*
 * Compares two inventories by content, wherever the items lie. Each is reduced to a tally from an
 * item's JSON text to its number of pieces, so moving items or splitting and merging stacks
 * changes nothing, while an altered field gives another key and shows up as a difference. The
 * tallies are then compared in both directions.
 */
#include "server/game/ItemConservation.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "model/Json.h"

namespace gloomward::server {
namespace {

// Pieces of each item, keyed by its wire form; a groupable item's key leaves out its count,
// so its stacks add up under one key.
using ItemTally = std::map<std::string, int64_t>;

ItemTally tally(const Inventory& inventory, const Catalogue& catalogue) {
  ItemTally pieces;
  for (const auto* list : {&inventory.body, &inventory.slots}) {
    for (const Slot& slot : *list) {
      const ItemKind* kind = catalogue.findItem(slot.item.id);
      // Two stacks of 3 and 2 of a groupable item meet under one key with 5 pieces. For other
      // items, and for ids the catalogue lacks, the count stays in the key, so a changed count is
      // a mismatch.
      Json key = slot.item;
      if (kind && kind->details.groupable) {
        key.erase("count");
        pieces[key.dump()] += slot.item.count;
      } else {
        pieces[key.dump()] += 1;
      }
    }
  }
  return pieces;
}

// Must run before the totals are compared: stacks of 6 and -1 would add up to 5 and pass for an
// honest 5.
void checkStackSizes(const Inventory& proposed) {
  for (const auto* list : {&proposed.body, &proposed.slots}) {
    for (const Slot& slot : *list) {
      if (slot.item.count < 1) {
        throw std::invalid_argument("Slot " + slot.i + " holds " + std::to_string(slot.item.count) + " pieces of " +
                                    slot.item.id + "; every slot holds at least one.");
      }
    }
  }
}

std::string countOf(const ItemTally& pieces, const std::string& key) {
  const auto found = pieces.find(key);
  return std::to_string(found == pieces.end() ? 0 : found->second);
}

}  // namespace

void checkSameItems(const Inventory& held, const Inventory& proposed, const Catalogue& catalogue) {
  checkStackSizes(proposed);
  const ItemTally kept = tally(held, catalogue);
  const ItemTally sent = tally(proposed, catalogue);
  for (const auto& [key, count] : sent) {
    if (kept.contains(key) && kept.at(key) == count) continue;
    throw std::invalid_argument("The inventory sent holds " + std::to_string(count) + " of " + key +
                                " where the server holds " + countOf(kept, key) +
                                ". Items can be moved, never changed, added or removed.");
  }
  // Each key sent has matched by now, so what remains to be found is a held key that was left out
  // altogether.
  for (const auto& [key, count] : kept) {
    if (sent.contains(key)) continue;
    throw std::invalid_argument("The inventory sent lacks " + key + " (the server holds " + std::to_string(count) +
                                "). Items can be moved, never changed, added or removed.");
  }
}

}  // namespace gloomward::server
