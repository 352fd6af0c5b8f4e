#pragma once

#include <functional>
#include <string>

#include "model/Chest.h"
#include "model/Reward.h"

namespace gloomward {

// Granted bundles: chests bought with keys, the level-up reward and stash deliveries, each
// requested, then added to the local character and inventory and shown on the reward panel.
class RewardService {
 public:
  // Shows a granted reward with the chest it came from and a message; installed by the reward
  // panel (a view piece above this layer). Without one, nothing is shown.
  static inline std::function<void(const Reward& reward, int32_t chestId, const std::string& message)> ShowReward;

  // Buys and opens a chest: refused with its dialog when the price is not held or fewer than 2
  // backpack slots are free; otherwise the server takes the price and rolls the contents.
  static void GetReward(const ChestDetails& chest, std::function<void()> success);
  // Collects the level-up reward; with fewer than 4 free slots, the dialog and `success` at once.
  static void GetLvUpReward(std::function<void()> success);
  // Collects the oldest stash delivery when the backpack holds its items; nothing without one.
  static void GetStash(std::function<void()> success);

  // Items to their slots, then gold, gems and keys.
  static void AddReward(const Reward& reward);
  static void AddStash(const Stash& stash);
  // The reward as the panel lists it: items, then gold, gems and keys that are above 0.
  static Reward FromStash(const Stash& stash);
};

}  // namespace gloomward
