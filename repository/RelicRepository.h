#pragma once

#include <functional>
#include <vector>

#include "model/Relic.h"

namespace gloomward {

// The relic catalogue, loaded once at start-up.
class RelicRepository {
 public:
  // GET "/relic"; stores the list sorted by rising rarity, logs its size and calls `done`.
  static void LoadRelics(std::function<void()> done);
  // The catalogue by rising rarity; empty before loading.
  static const std::vector<Relic>& relics();

 private:
  static inline std::vector<Relic> catalogue;
};

}  // namespace gloomward
