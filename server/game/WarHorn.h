#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Quadrant.h"
#include "server/catalogue/Catalogue.h"
#include "server/storage/Store.h"

namespace gloomward::server {

inline constexpr int32_t WAR_HORN_MONSTERS = 3;
inline constexpr int64_t WAR_HORN_LIFETIME_MS = 30 * 60'000;  // the server's; the client keeps them until killed

// The coordinates of a war horn's use, parsed and checked: decimal degrees within -90..90 and
// -180..180, and `qid` the quadrant that holds the point. Throws std::invalid_argument with
// what was wrong.
struct HornPoint {
  double lat = 0;
  double lon = 0;
};
HornPoint checkHornPoint(const UseHorn& use);

// Three monsters a character of `level` is shown, each within a few metres of the point, with
// ids "horn" + random hex.
std::vector<MonsterOffer> warHornMonsters(const Catalogue& catalogue, const HornPoint& point, int32_t level,
                                          int64_t nowMs);

}  // namespace gloomward::server
