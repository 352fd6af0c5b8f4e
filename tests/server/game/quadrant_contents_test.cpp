/*
 * Drives quadrantContents with fixed clock values and checks its answer for a quadrant: the places
 * that stand there and the monsters alive at that moment. The fixture loads one catalogue for the
 * suite, and the tests pass it in together with a corner and a time in milliseconds. One test
 * samples three hours of the clock for crowding and arrivals, one repeats calls to show that equal
 * inputs give equal answers, and one walks many quadrants to meet every kind of place. No test
 * waits for real time, so a moment in the past or future is just another argument.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/Json.h"
#include "rules/MapSight.h"
#include "rules/Quadrants.h"
#include "server/catalogue/CatalogueLoader.h"
#include "server/game/QuadrantContents.h"

namespace gloomward::server {
namespace {

constexpr int64_t MINUTE_MS = 60'000;
constexpr int64_t SOME_DAY_MS = 1'766'620'800'000;  // 2025-12-25 00:00 UTC

class QuadrantContentsTest : public ::testing::Test {
 protected:
  // Loading happens once for the whole suite, so catalogue() may be dereferenced only between this
  // call and TearDownTestSuite.
  static void SetUpTestSuite() { catalogue_ = new Catalogue(loadCatalogue(GLOOMWARD_DEFAULT_CONTENT_DIR)); }
  static void TearDownTestSuite() { delete catalogue_; }
  static const Catalogue& catalogue() { return *catalogue_; }

  static int32_t powerOf(int32_t monsterId) {
    for (const auto& kind : catalogue().monsters)
      if (kind.record.id == monsterId) return kind.record.power;
    // A fatal ASSERT needs a function returning void, so an unknown kind is recorded as a failure
    // here and the caller goes on with a power of 0.
    ADD_FAILURE() << "no monster kind " << monsterId;
    return 0;
  }

 private:
  static Catalogue* catalogue_;
};

Catalogue* QuadrantContentsTest::catalogue_ = nullptr;

// Hemispheres of both signs, the cell at 0 and the grid's far corner.
const std::vector<std::string> QUADRANTS = {"-12.34x-45.67", "51.5x-0.12", "0x0", "-33.86x151.2", "-90x180"};

// Keeps duplicates on purpose: the caller compares this list's size with that of a set built from
// it to find two places on one square.
std::vector<std::pair<int32_t, int32_t>> placeSquares(const Quadrant& quadrant) {
  std::vector<std::pair<int32_t, int32_t>> squares;
  for (const auto* places : {&quadrant.merchants, &quadrant.blacksmiths, &quadrant.jewelers, &quadrant.dungeons})
    for (const auto& place : *places) squares.emplace_back(place.line, place.column);
  return squares;
}

// Three hours, sampled at an odd step: every sample holds 8 to 12 monsters on squares of their
// own inside the quadrant, three at least a level-1 character sees, and one new every two minutes.
TEST_F(QuadrantContentsTest, eightToTwelveLiveOnSquaresOfTheirOwnAndOneArrivesEveryTwoMinutes) {
  for (const auto& id : QUADRANTS) {
    SCOPED_TRACE(id);
    const QLocation corner = *ParseQuadrantId(id);
    // Collects ids over all samples, so a monster seen in several of them counts once and the
    // final size is the number of different monsters.
    std::set<std::string> seen;
    // 37 seconds does not divide the two minutes between arrivals, so the 292 samples fall at
    // shifting points of that cycle instead of always the same one.
    for (int64_t now = SOME_DAY_MS; now < SOME_DAY_MS + 180 * MINUTE_MS; now += 37'000) {
      const auto contents = quadrantContents(catalogue(), corner, now);
      const auto& spawns = contents.spawns;
      ASSERT_GE(spawns.size(), 8u) << now;
      ASSERT_LE(spawns.size(), 12u) << now;
      const auto places = placeSquares(contents.quadrant);
      // Starts with the squares of the places, so the insertions below also fail for a monster
      // standing on a merchant or a dungeon.
      std::set<std::pair<int32_t, int32_t>> squares(places.begin(), places.end());
      ASSERT_EQ(squares.size(), places.size()) << "two places share a square";
      std::set<std::string> hashes;
      int weak = 0;
      for (const auto& spawn : spawns) {
        const Monster& monster = spawn.record;
        EXPECT_TRUE(squares.insert({int32_t(monster.line), int32_t(monster.column)}).second)
            << "square " << monster.line << "/" << monster.column << " taken twice at " << now;
        EXPECT_TRUE(hashes.insert(monster.id).second) << monster.id;
        EXPECT_GT(monster.lifetime, 0);
        EXPECT_LE(monster.lifetime, 24 * MINUTE_MS);
        // The record's lifetime is what remains at the time asked, not the whole span, so adding
        // it to now must give the fixed expiry.
        EXPECT_EQ(spawn.expiresMs, now + monster.lifetime);
        const auto offset = ParseOffset(monster.offset);
        ASSERT_TRUE(offset) << monster.offset;
        // Turns square and offset back into a point on the globe; a wrong sign or an offset past
        // the edge would land it in a neighbouring quadrant.
        const GeoPoint point = SquarePoint(corner, monster.line, monster.column, *offset);
        EXPECT_EQ(QuadrantId(IdentifyQuadrant(point.lat, point.lon)), id) << monster.offset;
        if (IsMonsterShownAtLevel(powerOf(monster.monster), 1)) ++weak;
        seen.insert(monster.id);
      }
      EXPECT_GE(weak, 3) << now;
    }
    // 90 arrivals in three hours, and those alive at the start.
    EXPECT_GE(seen.size(), 90u + 8u);
    EXPECT_LE(seen.size(), 90u + 12u);
  }
}

// Any server at any moment answers the same; a monster leaves when its lifetime says.
TEST_F(QuadrantContentsTest, theQuadrantAndTheClockAloneDecide) {
  const QLocation corner{-12.34, -45.67};
  // The extra 123 ms keep the moment off a whole minute, where an arrival could hide a rounding
  // error.
  const int64_t now = SOME_DAY_MS + 7 * MINUTE_MS + 123;
  const auto first = quadrantContents(catalogue(), corner, now);
  EXPECT_EQ(Json(first.quadrant).dump(), Json(quadrantContents(catalogue(), corner, now).quadrant).dump());
  for (const auto& spawn : first.spawns) {
    const int64_t leaves = now + spawn.record.lifetime;
    // Asks afresh for the quadrant at another time and looks for the same id. The end is
    // exclusive: with 5,000 ms left the monster is still there at now + 4,999 and gone at now +
    // 5,000.
    auto holds = [&](int64_t at) {
      for (const auto& other : quadrantContents(catalogue(), corner, at).spawns)
        if (other.record.id == spawn.record.id) return true;
      return false;
    };
    EXPECT_TRUE(holds(leaves - 1)) << spawn.record.id;
    EXPECT_FALSE(holds(leaves)) << spawn.record.id;
  }

  // Places stay the same however late; another quadrant has monsters of its own.
  const auto later = quadrantContents(catalogue(), corner, now + 50 * 60 * MINUTE_MS);
  // Fifty hours is far beyond the 24 minutes a monster may live, yet the quadrant's text must
  // match to the byte, so nothing that counts down may enter it.
  EXPECT_EQ(Json(later.quadrant).dump(), Json(first.quadrant).dump());
  const auto neighbour = quadrantContents(catalogue(), {-12.34, -45.68}, now);
  for (const auto& spawn : neighbour.spawns)
    for (const auto& own : first.spawns) EXPECT_NE(spawn.record.id, own.record.id);
}

// Over many quadrants every kind of place turns up somewhere, and dungeons carry their pictures.
TEST_F(QuadrantContentsTest, placesOfEveryKindStandInSomeQuadrants) {
  std::set<std::string> names;
  // Steps north by a hundredth of a degree, from latitude 40 to 41.99, which gives a different
  // quadrant each time.
  for (int i = 0; i < 200; ++i) {
    const auto quadrant = quadrantContents(catalogue(), IdentifyQuadrant(40 + i * 0.01, -3.7), SOME_DAY_MS).quadrant;
    for (const auto* places : {&quadrant.merchants, &quadrant.blacksmiths, &quadrant.jewelers, &quadrant.dungeons})
      for (const auto& place : *places) {
        names.insert(place.name);
        EXPECT_GT(place.lifetime, 0);
      }
    for (const auto& dungeon : quadrant.dungeons) EXPECT_TRUE(dungeon.icon == "cave" || dungeon.icon == "crypt");
  }
  // Equality works both ways: a kind that never turns up fails, and so does a name not listed
  // here.
  EXPECT_EQ(names, (std::set<std::string>{"merchant", "blacksmith", "jeweler", "Lost Dungeon", "Crypt"}));
}

}  // namespace
}  // namespace gloomward::server
