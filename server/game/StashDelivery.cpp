/*
 * Moves one waiting delivery out of a character's stash in two phases. The first finds the
 * delivery and compares the slots it needs with those free, and both refusals are thrown there.
 * The second changes the character: items, then valuables, then the stash entry itself.
 */
#include "server/game/StashDelivery.h"

#include <algorithm>

#include "rules/Currencies.h"
#include "rules/Slots.h"
#include "server/http/Responses.h"

namespace gloomward::server {
namespace {

// A currency delivered as an item goes to the character, as received keys: no golden keys.
bool addCurrencyItem(PlayerChar& record, const ItemInventory& item) {
  if (!IsValuable(item.id)) return false;
  ChangeAmount(record, Price(item.count, item.id), true);
  return true;
}

}  // namespace

Stash recoverStash(StoredCharacter& character, const std::string& stashId) {
  auto& waiting = character.record.stash;
  const auto found = std::find_if(waiting.begin(), waiting.end(), [&](const Stash& s) { return s.id == stashId; });
  if (found == waiting.end()) throw HttpRefusal(404, "No delivery with this id is waiting. id=" + stashId);
  // A copy, because the slot ids are written into it for the answer and the stash entry is erased
  // below.
  Stash delivery = *found;

  const auto needsSlot = [](const SlotReward& reward) { return !IsValuable(reward.item.id); };
  const auto needed = std::count_if(delivery.items.begin(), delivery.items.end(), needsSlot);
  const std::vector<std::string> free = FreeSlots(character.inventory, character.record.shop.slot);
  if (needed > static_cast<std::ptrdiff_t>(free.size())) {
    throw HttpRefusal(400, "This delivery needs " + std::to_string(needed) + " free backpack slots; " +
                               std::to_string(free.size()) + " are free.");
  }

  size_t nextFree = 0;
  for (SlotReward& reward : delivery.items) {
    if (addCurrencyItem(character.record, reward.item)) {
      reward.slotId.clear();
      continue;
    }
    // Stays within free: the count above used the same IsValuable test that sends currencies the
    // other way.
    reward.slotId = free[nextFree++];
    character.inventory.slots.push_back({reward.slotId, reward.item});
  }
  character.record.gold += delivery.valuables.gold;
  character.record.k += delivery.valuables.keys;
  character.record.gems += delivery.valuables.gems;
  // found points into waiting, so nothing since the search may add or remove stash entries.
  waiting.erase(found);
  return delivery;
}

}  // namespace gloomward::server
