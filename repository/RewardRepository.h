#pragma once

#include <functional>
#include <vector>

#include "model/Chest.h"

namespace gloomward {

// The chest catalogue, loaded once at start-up.
class RewardRepository {
 public:
  // GET "/reward/chests"; stores the list as the catalogue and calls `done`.
  static void LoadChests(std::function<void()> done);
  // Every chest, in catalogue order; empty before loading.
  static const std::vector<ChestDetails>& GetChests();

 private:
  static inline std::vector<ChestDetails> chests;
};

}  // namespace gloomward
