#include "server/game/QuadrantContents.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "rules/MapSight.h"
#include "server/game/MapDraws.h"

namespace gloomward::server {
namespace {

constexpr int32_t SQUARES = 144;      // 12 lines by 12 columns
constexpr int64_t SHORTEST_LIFE = 8;  // in spawn intervals: the last 8 arrivals are always alive
constexpr int64_t LONGEST_LIFE = 12;  // so no more than 12 are
constexpr int32_t FINE_SHIFT = 19;    // fine offset units that keep an object inside its square

struct PlaceKind {
  const char* name;
  const char* icon;
  uint32_t oneIn;  // how rare: one quadrant in this many has one
};

constexpr PlaceKind MERCHANT{"merchant", "merchant", 3};
constexpr PlaceKind BLACKSMITH{"blacksmith", "blacksmith", 5};
constexpr PlaceKind JEWELER{"jeweler", "jeweler", 6};
constexpr PlaceKind LOST_DUNGEON{"Lost Dungeon", "cave", 8};
constexpr PlaceKind CRYPT{"Crypt", "crypt", 12};

// A fine shift into the square: the base point is the square's corner nearest to zero, so the
// shift points away from zero.
std::string offsetInside(const QLocation& corner, MapDraws& draws) {
  const int32_t x = draws.between(0, FINE_SHIFT) * (corner.lon >= 0 ? 1 : -1);
  const int32_t y = draws.between(0, FINE_SHIFT) * (corner.lat >= 0 ? 1 : -1);
  return std::to_string(x) + "|" + std::to_string(y);
}

// Squares in an order of the quadrant's own, those of places first.
std::vector<int32_t> shuffledSquares(MapDraws& draws) {
  std::vector<int32_t> squares(SQUARES);
  std::iota(squares.begin(), squares.end(), 0);
  for (int32_t i = SQUARES - 1; i > 0; --i) std::swap(squares[i], squares[draws.below(static_cast<uint32_t>(i + 1))]);
  return squares;
}

void addPlace(std::vector<NPC>& places, const PlaceKind& kind, const QLocation& corner, const std::string& quadrantId,
              int32_t square, MapDraws& draws) {
  if (draws.below(kind.oneIn) != 0) return;
  NPC place;
  place.id = std::string(kind.icon) + "-" + digestHex(kind.name + std::string(" of ") + quadrantId).substr(0, 12);
  place.name = kind.name;
  place.icon = kind.icon;
  place.line = square / 12;
  place.column = square % 12;
  place.lifetime = PLACE_LIFETIME_MS;
  place.sequence = static_cast<int64_t>(std::stoull(digestHex(place.id).substr(0, 12), nullptr, 16));
  place.offset = offsetInside(corner, draws);
  places.push_back(std::move(place));
}

// Kinds a level-1 character is shown; all kinds when none is that weak.
std::vector<const MonsterKind*> weakestKinds(const Catalogue& catalogue) {
  std::vector<const MonsterKind*> kinds;
  for (const auto& kind : catalogue.monsters)
    if (IsMonsterShownAtLevel(kind.record.power, 1)) kinds.push_back(&kind);
  if (kinds.empty())
    for (const auto& kind : catalogue.monsters) kinds.push_back(&kind);
  return kinds;
}

MonsterOffer spawnOf(const Catalogue& catalogue, const std::vector<const MonsterKind*>& weakest,
                     const QLocation& corner, const std::string& quadrantId, int64_t arrival, int32_t square,
                     int64_t nowMs) {
  const std::string subject = "spawn " + std::to_string(arrival) + " of " + quadrantId;
  MapDraws draws(subject);
  const int64_t arrivedMs = arrival * SPAWN_INTERVAL_MS;
  const int64_t expiresMs = arrivedMs + SPAWN_INTERVAL_MS * SHORTEST_LIFE +
                            draws.below(static_cast<uint32_t>(SPAWN_INTERVAL_MS * (LONGEST_LIFE - SHORTEST_LIFE)));
  const MonsterKind& kind = arrival % 2 == 0 ? *weakest[draws.below(static_cast<uint32_t>(weakest.size()))]
                                             : catalogue.monsters[draws.below(catalogue.monsters.size())];
  Monster monster;
  monster.id = "m" + digestHex(subject);
  monster.monster = kind.record.id;
  monster.offset = offsetInside(corner, draws);
  monster.lifetime = expiresMs - nowMs;
  monster.line = square / 12;
  monster.column = square % 12;
  return {std::move(monster), expiresMs};
}

}  // namespace

QuadrantContents quadrantContents(const Catalogue& catalogue, const QLocation& corner, int64_t nowMs) {
  QuadrantContents contents;
  Quadrant& quadrant = contents.quadrant;
  quadrant.id = QuadrantId(corner);
  MapDraws draws("quadrant " + quadrant.id);
  std::vector<int32_t> squares = shuffledSquares(draws);
  auto placeSquare = squares.begin();
  auto place = [&](std::vector<NPC>& places, const PlaceKind& kind) {
    const size_t before = places.size();
    addPlace(places, kind, corner, quadrant.id, *placeSquare, draws);
    if (places.size() > before) ++placeSquare;
  };
  place(quadrant.merchants, MERCHANT);
  place(quadrant.blacksmiths, BLACKSMITH);
  place(quadrant.jewelers, JEWELER);
  place(quadrant.dungeons, LOST_DUNGEON);
  place(quadrant.dungeons, CRYPT);
  squares.erase(squares.begin(), placeSquare);
  if (catalogue.monsters.empty()) return contents;

  // Arrival n takes square n modulo the free squares: twelve in a row never share one.
  const auto weakest = weakestKinds(catalogue);
  const int64_t latest = nowMs / SPAWN_INTERVAL_MS;
  for (int64_t arrival = latest - LONGEST_LIFE + 1; arrival <= latest; ++arrival) {
    const auto free = static_cast<int64_t>(squares.size());
    const int32_t square = squares[static_cast<size_t>(((arrival % free) + free) % free)];
    MonsterOffer spawn = spawnOf(catalogue, weakest, corner, quadrant.id, arrival, square, nowMs);
    if (spawn.expiresMs > nowMs) contents.spawns.push_back(std::move(spawn));
  }
  return contents;
}

}  // namespace gloomward::server
