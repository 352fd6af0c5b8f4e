/*
 * Turns the use of a war horn into monsters placed around a point on the map. checkHornPoint()
 * parses the two coordinates and requires the given quadrant to be the one they fall in.
 * warHornMonsters() then draws kinds shown at the character's level and scatters them around that
 * point. It does not check the point's range itself, so the point should come from
 * checkHornPoint().
 */
#include "server/game/WarHorn.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "rules/MapSight.h"
#include "rules/Quadrants.h"
#include "server/game/MapDraws.h"
#include "server/util/RandomId.h"

namespace gloomward::server {
namespace {

// Offsets are 0.00001° each, about 1.1 m: the summoned stand 30 to 70 m from the horn, each on
// its own third of the circle around it, so they are in reach and their markers stand apart.
constexpr int32_t NEAREST_UNITS = 27;
constexpr int32_t FARTHEST_UNITS = 63;

// from_chars stops at the first character it cannot use, so parsed.ptr must reach the end: "12.5x"
// is refused. It also reads "nan", which would pass the limit comparison, hence isfinite.
double degrees(const std::string& text, const char* name, double limit) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (text.empty() || text.size() > 32 || parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(value) ||
      std::fabs(value) > limit) {
    throw std::invalid_argument(std::string("The war horn's ") + name + " must be a decimal number of degrees from " +
                                std::to_string(static_cast<int>(-limit)) + " to " +
                                std::to_string(static_cast<int>(limit)) + "; got \"" + text.substr(0, 32) + "\".");
  }
  return value;
}

}  // namespace

HornPoint checkHornPoint(const UseHorn& use) {
  const HornPoint point{degrees(use.lat, "lat", 90), degrees(use.lon, "lon", 180)};
  const std::string expected = QuadrantId(IdentifyQuadrant(point.lat, point.lon));
  if (use.qid != expected) {
    // lat and lon are at most 32 characters by now, but qid is still unchecked, so it is cut.
    throw std::invalid_argument("The war horn's point " + use.lat + ", " + use.lon + " lies in quadrant " + expected +
                                ", not in \"" + use.qid.substr(0, 40) + "\".");
  }
  return point;
}

std::vector<MonsterOffer> warHornMonsters(const Catalogue& catalogue, const HornPoint& point, int32_t level,
                                          int64_t nowMs) {
  std::vector<const MonsterKind*> kinds;
  for (const auto& kind : catalogue.monsters)
    if (IsMonsterShownAtLevel(kind.record.power, level)) kinds.push_back(&kind);
  // Also keeps draws.below() from being asked for a choice among zero kinds.
  if (kinds.empty()) return {};
  const std::string summon = randomHexId();
  MapDraws draws("war horn " + summon);
  std::vector<MonsterOffer> spawns;
  for (int32_t i = 0; i < WAR_HORN_MONSTERS; ++i) {
    Monster monster;
    monster.id = "horn" + summon + std::to_string(i);
    monster.monster = kinds[draws.below(static_cast<uint32_t>(kinds.size()))]->record.id;
    // A fraction of a full circle: i = 1 with a draw of 50 gives 1.5 / 3 = 0.5. Draws from 25 to
    // 75 keep to the middle half of each third.
    const double turn = (i + draws.between(25, 75) / 100.0) / WAR_HORN_MONSTERS;
    const double distance = draws.between(NEAREST_UNITS, FARTHEST_UNITS);
    // Sine gives east because the turn runs clockwise from north: distance 40 at turn 0.5 becomes
    // "0|-40".
    const auto east = static_cast<int32_t>(std::lround(distance * std::sin(2 * M_PI * turn)));
    const auto north = static_cast<int32_t>(std::lround(distance * std::cos(2 * M_PI * turn)));
    monster.offset = std::to_string(east) + "|" + std::to_string(north);
    monster.lifetime = WAR_HORN_LIFETIME_MS;
    monster.line = point.lat;
    monster.column = point.lon;
    monster.horn = true;
    // The monster carries a duration, the offer the moment it ends.
    spawns.push_back({std::move(monster), nowMs + WAR_HORN_LIFETIME_MS});
  }
  return spawns;
}

}  // namespace gloomward::server
