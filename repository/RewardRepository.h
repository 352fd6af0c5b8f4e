#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "model/Chest.h"
#include "model/Reward.h"

namespace gloomward {

// The chest catalogue, loaded once at start-up, and the requests that grant rewards.
class RewardRepository {
 public:
  static constexpr int32_t LEVEL_UP_CHEST = 8;
  static constexpr int32_t CROWDFUNDING_CHEST = 100;

  // GET "/reward/chests"; stores the list as the catalogue and calls `done`.
  static void LoadChests(std::function<void()> done);
  // Keeps the list as the catalogue.
  static void StoreChests(std::vector<ChestDetails> list);
  // Every chest, in catalogue order; empty before loading.
  static const std::vector<ChestDetails>& GetChests();
  // The chest with that id; nullptr when the catalogue lacks it.
  static const ChestDetails* GetChest(int32_t id);
  // The chests whose price is in that currency, in catalogue order; none for an empty currency.
  static std::vector<const ChestDetails*> GetChests(std::string_view currency);
  static std::vector<const ChestDetails*> GetChestsKeys();
  static std::vector<const ChestDetails*> GetChestsGoldenKey();
  // The chest shown with the level-up reward and the one shown with stash deliveries.
  static const ChestDetails* GetRewardChest();
  static const ChestDetails* GetCrowdfundingChest();

  // GET "/reward/reward/{chestId}": the server takes the price and rolls the contents.
  static void GetLootChest(int32_t chestId, std::function<void(Reward)> success);
  // GET "/reward/lvup": the reward for the next level not yet rewarded.
  static void GetLevelUpReward(std::function<void(Reward)> success);

 private:
  static inline std::vector<ChestDetails> chests;
};

}  // namespace gloomward
