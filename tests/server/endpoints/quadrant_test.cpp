/*
 * Exercises the quadrant endpoints as two players, to tell what they share from what belongs to
 * one of them. Live monsters are common to both, while kills and monsters summoned by a war horn
 * count for a single player. What the answers don't show, such as who was sent which monster, is
 * read from or written to the served_monsters table. A horn has to be consumed from the backpack
 * before its use at a point is accepted, so that test follows this order.
 */
#include "model/Quadrant.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/Inventory.h"
#include "model/Monster.h"
#include "rules/MapSight.h"
#include "rules/Quadrants.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/DatabaseRows.h"
#include "tests/server/support/GameServerFixture.h"

namespace gloomward::test {
namespace {

constexpr const char* QUADRANT = "-22.9x-43.17";

class QuadrantTest : public GameServerFixture {
 protected:
  void SetUp() override {
    hero_token_ = login(hero_);
    buddy_token_ = login(buddy_);
  }

  // A failed request is recorded as a test failure and yields an empty quadrant, so loops over its
  // monsters simply do nothing, while at(0) throws.
  Quadrant quadrant(const std::string& id, const std::string& token) {
    const auto result = client().get("/quadrant/" + id, token);
    EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
    return result && result->status == 200 ? Json::parse(result->body).get<Quadrant>() : Quadrant{};
  }

  // Catalogue powers by monster id.
  std::map<int32_t, int32_t> powers() {
    std::map<int32_t, int32_t> byId;
    const auto result = client().get("/monsters", hero_token_);
    // get returns a vector of its own, which the loop keeps alive after the parsed document is
    // gone.
    for (const auto& monster : Json::parse(result->body).at("items").get<std::vector<MonsterBattle>>())
      byId[monster.id] = monster.power;
    return byId;
  }

  DatabaseRows rows() const { return DatabaseRows(data_->path()); }

  int status(const std::string& path, const std::string& token) {
    const auto result = client().get(path, token);
    return result ? result->status : -1;
  }

  // Takes the body as text, so that a test can also send one no UseHorn would produce.
  httplib::Result blow(const std::string& body) { return client().post("/quadrant/horn", body, hero_token_); }

  std::string hero_token_;
  std::string buddy_token_;
};

// Coordinates travel as strings, which lets the tests send "nan", an empty value or a trailing
// space unchanged.
std::string useHorn(const std::string& qid, const std::string& lat, const std::string& lon) {
  return Json(UseHorn{qid, lat, lon}).dump();
}

TEST_F(QuadrantTest, onlyACornersExactIdAndAWholeSecondCountAreRead) {
  // The limits of 90 and 180 degrees are themselves allowed. A corner has one spelling, so the
  // trailing zero in 12.340 and the negative zero are refused, as is a zero byte after a correct
  // id. 2147483648 is one more than a signed 32-bit integer holds.
  const std::vector<std::pair<std::string, int>> paths = {
      {"/quadrant/12.34x45.67", 200},
      {"/quadrant/-90x-180", 200},
      {"/quadrant/90x180", 200},
      {"/quadrant/12.34x45.67?sec=31", 200},
      {"/quadrant/12.34x45.67?sec=0", 200},
      {"/quadrant/12.340x45.67", 400},
      {"/quadrant/91x0", 400},
      {"/quadrant/0x180.01", 400},
      {"/quadrant/-0x0", 400},
      {"/quadrant/horn", 400},
      {"/quadrant/12.34", 400},
      {"/quadrant/12.34x45.67%00", 400},
      {"/quadrant/12.34x45.67?sec=-1", 400},
      {"/quadrant/12.34x45.67?sec=1.5", 400},
      {"/quadrant/12.34x45.67?sec=", 400},
      {"/quadrant/12.34x45.67?sec=2147483648", 400},
      {"/quadrant/12.34x45.67?sec=1&sec=2", 400},
  };
  for (const auto& [path, expected] : paths) EXPECT_EQ(status(path, hero_token_), expected) << path;
  // A missing token is refused with 401; a valid login without a character gets 404.
  EXPECT_EQ(status("/quadrant/12.34x45.67", ""), 401);
  EXPECT_EQ(status("/quadrant/12.34x45.67", login(newcomer_)), 404);
  EXPECT_EQ(Json::parse(client().get("/quadrant/12.34x45.67", hero_token_)->body).at("id"), "12.34x45.67");
}

// Every player sees the same monsters of a quadrant, and the server keeps whom it sent each to.
TEST_F(QuadrantTest, liveMonstersAreSentAndWhoWasSentThemIsKept) {
  const Quadrant seen = quadrant(QUADRANT, hero_token_);
  const Quadrant buddySeen = quadrant(QUADRANT, buddy_token_);
  ASSERT_GE(seen.respaw.size(), 8u);
  ASSERT_LE(seen.respaw.size(), 12u);
  const auto power = powers();
  std::set<std::string> hashes;
  int weak = 0;
  for (const auto& monster : seen.respaw) {
    // insert reports false for a hash it already holds, so this catches a monster listed twice in
    // one answer.
    EXPECT_TRUE(hashes.insert(monster.id).second) << monster.id;
    ASSERT_TRUE(power.count(monster.monster)) << monster.monster;
    // Counts the monsters a level 1 character is shown, of which at least three are required
    // below.
    if (IsMonsterShownAtLevel(power.at(monster.monster), 1)) ++weak;
    EXPECT_FALSE(monster.horn);
  }
  EXPECT_GE(weak, 3);
  int shared = 0;
  // count gives 0 or 1 here. With the minimum of 8 monsters and one replaced between the two
  // requests, 7 are still shared.
  for (const auto& monster : buddySeen.respaw) shared += hashes.count(monster.id);
  EXPECT_GE(shared, 7) << "a two-minute turn brings at most one new monster in between";

  for (const auto& monster : seen.respaw) {
    // Values are matched by number, not by where they stand in the query: ?1 is the name and ?2
    // the hash.
    EXPECT_EQ(rows().readText("SELECT quadrant_id FROM served_monsters WHERE hash = ?2 AND character_id = "
                              "(SELECT id FROM characters WHERE name = ?1)",
                              {"Aria", monster.id}),
              QUADRANT);
  }
}

// A kill is the killer's: that player never gets the monster again, another still does.
TEST_F(QuadrantTest, aKilledMonsterIsNeverSentToItsKillerAgain) {
  const std::string killed = quadrant(QUADRANT, hero_token_).respaw.at(0).id;
  // Stands in for a won fight. The row to update exists because the request above was just
  // answered with this monster.
  rows().changeOneRow(
      "UPDATE served_monsters SET killed_ms = 1 WHERE hash = ?2 AND character_id = "
      "(SELECT id FROM characters WHERE name = ?1)",
      {"Aria", killed});
  for (const auto& monster : quadrant(QUADRANT, hero_token_).respaw) EXPECT_NE(monster.id, killed);
  // The same has to hold when the request carries a count of seconds.
  for (const auto& monster : quadrant(std::string(QUADRANT) + "?sec=16", hero_token_).respaw)
    EXPECT_NE(monster.id, killed);
  bool buddySees = false;
  for (const auto& monster : quadrant(QUADRANT, buddy_token_).respaw) buddySees |= monster.id == killed;
  EXPECT_TRUE(buddySees);
}

// A war horn is blown through the backpack; its use then summons three monsters once, however
// many uses race for it, and only at a point that lies in the quadrant named.
TEST_F(QuadrantTest, aBlownWarHornSummonsThreeMonstersOnceNearThePoint) {
  const std::string lat = "-22.90685";
  const std::string lon = "-43.1729";
  // Makes sure the point lies in the quadrant, so that later refusals have another cause. Rounding
  // the latitude to two decimals would give -22.91 instead of -22.9.
  ASSERT_EQ(QuadrantId(IdentifyQuadrant(std::stod(lat), std::stod(lon))), QUADRANT);
  EXPECT_EQ(blow(useHorn(QUADRANT, lat, lon))->status, 400) << "no horn blown yet";

  // Puts a single horn into slot 0, the slot consumed on the next line.
  CharacterRows(data_->path()).setInventory("Aria", Json(Inventory{{}, {{"0", {"horn", 25, "", {}, 0, 1, false}}}}));
  ASSERT_EQ(client().post("/item/consume/horn?slot=0", "", hero_token_)->status, 200);

  // A blown horn is now waiting, so each refusal is due to the body: another quadrant, a
  // coordinate out of range or not a plain number, an id in a second spelling, or numbers where
  // text is expected.
  const std::vector<std::string> refused = {
      useHorn("0x0", lat, lon),
      useHorn(QUADRANT, "91", lon),
      useHorn(QUADRANT, lat, "-180.5"),
      useHorn(QUADRANT, "abc", lon),
      useHorn(QUADRANT, "nan", lon),
      useHorn(QUADRANT, "", lon),
      useHorn(QUADRANT, lat + " ", lon),
      useHorn("-22.90x-43.17", lat, lon),
      R"({"qid": "-22.9x-43.17", "lat": -22.90685, "lon": -43.1729})",
  };
  for (const auto& body : refused) EXPECT_EQ(blow(body)->status, 400) << body;

  // The refusals spent nothing: of eight uses at once, one summons.
  constexpr int USES = 8;
  std::atomic<int> ready{0};
  std::atomic<int> summoned{0};
  std::vector<std::thread> uses;
  for (int i = 0; i < USES; ++i) {
    uses.emplace_back([&] {
      // Each thread has its own client and then spins until the eight are ready, so that the
      // requests go out as close together as possible.
      PinnedClient own(server_->port(), server_->pinnedKey());
      ++ready;
      while (ready < USES) std::this_thread::yield();
      const auto result = own.post("/quadrant/horn", useHorn(QUADRANT, lat, lon), hero_token_);
      if (result && result->status == 200) ++summoned;
    });
  }
  for (auto& use : uses) use.join();
  EXPECT_EQ(summoned, 1);
  // The horn is spent, so a further use is refused just as before it was blown.
  EXPECT_EQ(blow(useHorn(QUADRANT, lat, lon))->status, 400);

  const auto power = powers();
  // The answer mixes summoned and ordinary monsters; the horn flag separates them.
  std::vector<Monster> horns;
  for (const auto& monster : quadrant(QUADRANT, hero_token_).respaw)
    if (monster.horn) horns.push_back(monster);
  ASSERT_EQ(horns.size(), 3u);
  // Metres between two points this close, on a sphere.
  const auto metres = [](const GeoPoint& a, const GeoPoint& b) {
    // Length of one degree of latitude. A degree of longitude shrinks with the cosine of the
    // latitude, here to about 102,500 metres.
    constexpr double PER_DEGREE = 111'320;
    const double north = (a.lat - b.lat) * PER_DEGREE;
    const double east = (a.lon - b.lon) * PER_DEGREE * std::cos(a.lat * M_PI / 180);
    return std::hypot(north, east);
  };
  const GeoPoint blown{std::stod(lat), std::stod(lon)};
  std::vector<GeoPoint> points;
  for (const auto& monster : horns) {
    // rfind with position 0 can match at the start alone, so this tests for the prefix "horn".
    EXPECT_EQ(monster.id.rfind("horn", 0), 0u) << monster.id;
    // Rebuilds the position from cell and offset. The offset is dereferenced unchecked, so this
    // relies on it parsing.
    points.push_back(WarHornPoint(monster.line, monster.column, *ParseOffset(monster.offset)));
    EXPECT_GT(metres(points.back(), blown), 25) << monster.offset;
    EXPECT_LT(metres(points.back(), blown), 75) << monster.offset << ": in reach of the player";
    EXPECT_TRUE(IsMonsterShownAtLevel(power.at(monster.monster), 1)) << monster.monster;
  }
  // Compares each pair once: with three points these are 0-1, 0-2 and 1-2.
  for (size_t a = 0; a < points.size(); ++a)
    for (size_t b = a + 1; b < points.size(); ++b) EXPECT_GT(metres(points[a], points[b]), 15) << "markers apart";
  // They stay until killed, and are the blower's alone.
  int again = 0;
  for (const auto& monster : quadrant(QUADRANT, hero_token_).respaw) again += monster.horn;
  EXPECT_EQ(again, 3);
  for (const auto& monster : quadrant(QUADRANT, buddy_token_).respaw) EXPECT_FALSE(monster.horn);
}

}  // namespace
}  // namespace gloomward::test
