/*
 * Requests chests, level-up rewards and stash deliveries, and adds what the server grants to the
 * local character and inventory. Each request checks for free slots first and then takes the lock.
 * Its callback adds the goods, releases the lock, shows the reward and calls `success`, so nothing
 * local changes before the answer arrives.
 */
#include "services/RewardService.h"

#include <utility>

#include "repository/CharRepository.h"
#include "repository/RewardRepository.h"
#include "services/CharAmounts.h"
#include "services/CharService.h"
#include "services/InventoryService.h"
#include "services/PriceAmounts.h"
#include "ui/EventManager.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

namespace {

constexpr int32_t CHEST_FREE_SLOTS = 2;
constexpr int32_t LEVEL_UP_FREE_SLOTS = 4;

// ShowReward may be unset, and calling an empty std::function would throw std::bad_function_call.
void show(const Reward& reward, int32_t chestId, const std::string& message) {
  if (RewardService::ShowReward) RewardService::ShowReward(reward, chestId, message);
}

}  // namespace

void RewardService::GetReward(const ChestDetails& chest, std::function<void()> success) {
  // Checked before the lock: a refusal's dialog is all that shows.
  if (!HasAmountDialog(chest.price) || !InventoryService::HasFreeSlot(CHEST_FREE_SLOTS)) return;
  LockUtil::LockWithPanel();
  // Price and id are copied into the callback because `chest` is only a reference and may be gone
  // when the answer comes.
  RewardRepository::GetLootChest(chest.id,
                                 [price = chest.price, id = chest.id, success = std::move(success)](Reward reward) {
                                   RemoveAmount(CharService::GetPlayerChar(), price);
                                   AddReward(reward);
                                   LockUtil::Unlock();
                                   show(reward, id, "");
                                   if (success) success();
                                   EventManager::TriggerEvent("UpdateDailyQuestEvent");
                                 });
}

void RewardService::GetLvUpReward(std::function<void()> success) {
  if (!InventoryService::HasFreeSlot(LEVEL_UP_FREE_SLOTS)) {
    // `success` is called here too, with no request sent and lvReward unchanged, so a caller
    // cannot take it as proof that a reward was granted.
    if (success) success();
    return;
  }
  LockUtil::LockWithPanel();
  RewardRepository::GetLevelUpReward([success = std::move(success)](Reward reward) {
    AddReward(reward);
    LockUtil::Unlock();
    show(reward, RewardRepository::LEVEL_UP_CHEST, "");
    // Counted before `success`, which therefore sees the new number.
    CharService::GetPlayerChar().lvReward += 1;
    if (success) success();
  });
}

void RewardService::GetStash(std::function<void()> success) {
  const std::vector<Stash>& pending = CharService::GetPlayerChar().stash;
  if (pending.empty()) return;
  const Stash& oldest = pending.front();
  // One free slot is asked for per item entry: a delivery of 3 entries needs 3, and one with
  // valuables only needs 0.
  if (!InventoryService::HasFreeSlot(static_cast<int32_t>(oldest.items.size()))) return;
  LockUtil::LockWithPanel();
  // The callback fetches the stash list again and does not keep `oldest`, a reference into a
  // vector that may change before the answer.
  CharRepository::GetStash(oldest.id, [success = std::move(success)](Stash delivered) {
    std::vector<Stash>& list = CharService::GetPlayerChar().stash;
    // The list may have emptied while the request was on its way, and erasing from an empty vector
    // is undefined behaviour.
    if (!list.empty()) list.erase(list.begin());
    AddStash(delivered);
    LockUtil::Unlock();
    show(FromStash(delivered), RewardRepository::CROWDFUNDING_CHEST, localised(delivered.description));
    if (success) success();
  });
}

void RewardService::AddReward(const Reward& reward) {
  for (const SlotReward& entry : reward.items) InventoryService::AddOrIncrementItem(entry.slotId, entry.item);
  PlayerChar& character = CharService::GetPlayerChar();
  AddGold(character, reward.gold);
  AddGems(character, reward.gems);
  AddKeys(character, reward.keys);
}

void RewardService::AddStash(const Stash& stash) { AddReward(FromStash(stash)); }

// Filled by position, so the order here must match the fields of Reward: items, gold, gems, keys.
Reward RewardService::FromStash(const Stash& stash) {
  return Reward{stash.items, stash.valuables.gold, stash.valuables.gems, stash.valuables.keys};
}

}  // namespace gloomward
