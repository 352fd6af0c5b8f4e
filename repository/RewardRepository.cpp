/*
 * Keeps the chest catalogue from one GET and picks chests from it by id or by the currency of
 * their price. The pointers it returns aim into the catalogue and must not be kept across another
 * StoreChests. The two reward requests store nothing: their answers go straight to the caller.
 */
#include "repository/RewardRepository.h"

#include <algorithm>
#include <utility>

#include "model/CurrencyType.h"
#include "net/PathParam.h"
#include "net/Repository.h"

namespace gloomward {

void RewardRepository::LoadChests(std::function<void()> done) {
  Repository<ChestDetails>().GetList("/reward/chests", [done = std::move(done)](std::vector<ChestDetails> list) {
    StoreChests(std::move(list));
    if (done) done();
  });
}

void RewardRepository::StoreChests(std::vector<ChestDetails> list) { chests = std::move(list); }

const std::vector<ChestDetails>& RewardRepository::GetChests() { return chests; }

const ChestDetails* RewardRepository::GetChest(int32_t id) {
  const auto found = std::ranges::find(chests, id, &ChestDetails::id);
  return found == chests.end() ? nullptr : &*found;
}

std::vector<const ChestDetails*> RewardRepository::GetChests(std::string_view currency) {
  std::vector<const ChestDetails*> list;
  // An empty name matches no chest, whatever the prices hold.
  if (currency.empty()) return list;
  for (const ChestDetails& chest : chests)
    if (chest.price.HasCurrency() && chest.price.currency == currency) list.push_back(&chest);
  return list;
}

std::vector<const ChestDetails*> RewardRepository::GetChestsKeys() { return GetChests(KEYS.id); }

std::vector<const ChestDetails*> RewardRepository::GetChestsGoldenKey() { return GetChests(G_KEYS.id); }

// Null before loading or when the catalogue has no such id, so the result needs a check.
const ChestDetails* RewardRepository::GetRewardChest() { return GetChest(LEVEL_UP_CHEST); }

const ChestDetails* RewardRepository::GetCrowdfundingChest() { return GetChest(CROWDFUNDING_CHEST); }

// Though a GET, it has effects on the server, so sending it twice is not the same as sending it
// once.
void RewardRepository::GetLootChest(int32_t chestId, std::function<void(Reward)> success) {
  Repository<Reward>().Get(formatPath("/reward/reward/{0}", chestId), std::move(success));
}

void RewardRepository::GetLevelUpReward(std::function<void(Reward)> success) {
  Repository<Reward>().Get("/reward/lvup", std::move(success));
}

}  // namespace gloomward
