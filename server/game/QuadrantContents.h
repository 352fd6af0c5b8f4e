#pragma once

#include <cstdint>
#include <vector>

#include "model/Quadrant.h"
#include "rules/Quadrants.h"
#include "server/catalogue/Catalogue.h"
#include "server/storage/Store.h"

namespace gloomward::server {

// What a quadrant holds at a moment: its places and the monsters alive then.
struct QuadrantContents {
  Quadrant quadrant;  // id and places; respaw is left empty
  std::vector<MonsterOffer> spawns;
};

inline constexpr int64_t SPAWN_INTERVAL_MS = 2 * 60'000;  // one new monster per quadrant this often
inline constexpr int64_t PLACE_LIFETIME_MS = 24 * 60 * 60'000;

// Decided by the quadrant and the server's clock alone: the same places always, on squares of
// their own; one monster arriving every two minutes and living 16 to 24 minutes, so 8 to 12 are
// alive at once, each on a square of its own; every other one weak enough for a level-1
// character. Lifetimes are what remains at `nowMs`.
QuadrantContents quadrantContents(const Catalogue& catalogue, const QLocation& corner, int64_t nowMs);

}  // namespace gloomward::server
