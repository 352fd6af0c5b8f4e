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
  // Keeps the list, sorted by rising rarity, as the catalogue.
  static void StoreRelics(std::vector<Relic> list);
  // The entry with that id; null when there is none.
  static const Relic* GetRelic(int32_t id);

 private:
  static inline std::vector<Relic> catalogue;
};

}  // namespace gloomward
