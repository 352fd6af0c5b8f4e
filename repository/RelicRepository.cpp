/*
 * Holds the relic catalogue by rarity instead of in the server's order. The sort sits in
 * StoreRelics, which LoadRelics also uses, so `relics` never shows an unsorted list.
 */
#include "repository/RelicRepository.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "net/Repository.h"

namespace gloomward {

void RelicRepository::LoadRelics(std::function<void()> done) {
  Repository<Relic>().GetList("/relic", [done = std::move(done)](std::vector<Relic> list) {
    StoreRelics(std::move(list));
    engine::Log::info("Relics loaded. count=" + std::to_string(catalogue.size()));
    if (done) done();
  });
}

const std::vector<Relic>& RelicRepository::relics() { return catalogue; }

// Relics A, B, C, D with rarities 3, 1, 3, 1 are stored as B, D, A, C.
void RelicRepository::StoreRelics(std::vector<Relic> list) {
  // Stable, so relics of one rarity keep the server's order and the jeweler's rows stay put.
  std::ranges::stable_sort(list, [](const Relic& a, const Relic& b) { return a.rarity < b.rarity; });
  catalogue = std::move(list);
}

const Relic* RelicRepository::GetRelic(int32_t id) {
  const auto found = std::ranges::find(catalogue, id, &Relic::id);
  return found == catalogue.end() ? nullptr : &*found;
}

}  // namespace gloomward
