#include "server/game/StashDelivery.h"

#include <algorithm>
#include <set>

#include "server/game/SlotIds.h"
#include "server/http/Responses.h"

namespace gloomward::server {
namespace {

bool addCurrencyItem(PlayerChar& record, const ItemInventory& item) {
  if (item.id == "gold") {
    record.gold += item.count;
  } else if (item.id == "keys") {
    record.k += item.count;
  } else if (item.id == "gem") {
    record.gems += item.count;
  } else {
    return false;
  }
  return true;
}

// The unlocked numbered slots nothing occupies, lowest first.
std::vector<std::string> freeSlots(const StoredCharacter& character) {
  std::set<std::string> taken;
  for (const Slot& slot : character.inventory.slots) taken.insert(slot.i);
  std::vector<std::string> free;
  const int32_t unlocked = unlockedSlotCount(character.record.shop.slot);
  for (int32_t number = 0; number < unlocked; ++number) {
    if (!taken.contains(std::to_string(number))) free.push_back(std::to_string(number));
  }
  return free;
}

}  // namespace

Stash recoverStash(StoredCharacter& character, const std::string& stashId) {
  auto& waiting = character.record.stash;
  const auto found = std::find_if(waiting.begin(), waiting.end(), [&](const Stash& s) { return s.id == stashId; });
  if (found == waiting.end()) throw HttpRefusal(404, "No delivery with this id is waiting. id=" + stashId);
  Stash delivery = *found;

  const auto needsSlot = [](const SlotReward& reward) {
    return reward.item.id != "gold" && reward.item.id != "keys" && reward.item.id != "gem";
  };
  const auto needed = std::count_if(delivery.items.begin(), delivery.items.end(), needsSlot);
  const std::vector<std::string> free = freeSlots(character);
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
    reward.slotId = free[nextFree++];
    character.inventory.slots.push_back({reward.slotId, reward.item});
  }
  character.record.gold += delivery.valuables.gold;
  character.record.k += delivery.valuables.keys;
  character.record.gems += delivery.valuables.gems;
  waiting.erase(found);
  return delivery;
}

}  // namespace gloomward::server
