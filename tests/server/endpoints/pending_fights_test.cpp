/*
 * Posts fight openings to the energy endpoint and checks two things together: the energy left on
 * the character and the rows kept in pending_fights. An accepted request costs one point and
 * stores one fight with its seed; a refused one has to leave both as they were. The database is
 * shared between tests, so set-up fixes the energy and notes the highest fight id, and the queries
 * look only at rows above it.
 */
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "model/FightOpening.h"
#include "model/Monster.h"
#include "model/PlayerChar.h"
#include "model/Wrapper.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/DatabaseRows.h"
#include "tests/server/support/GameServerFixture.h"

namespace gloomward::test {
namespace {

// Spending energy opens a fight the server keeps for the check of a win.
class PendingFightsTest : public GameServerFixture {
 protected:
  void SetUp() override {
    token_ = login(hero_);
    rows().setField("Aria", "ene", 20);
    // Fights of earlier tests stay in the shared server; each test reads those opened after this.
    before_ = DatabaseRows(data_->path()).readText("SELECT COALESCE(MAX(id), 0) FROM pending_fights", {}).value_or("0");
  }

  static CharacterRows rows() { return CharacterRows(data_->path()); }

  // Takes Json, so a FightOpening passed by a test is converted on the way in.
  httplib::Result consume(const Json& body) { return client().post("/chars/consumeEnergy", body.dump(), token_); }

  int32_t energy() { return Json::parse(client().get("/chars", token_)->body).get<PlayerChar>().ene; }

  // The character's open fights of this test, oldest first, as "hash/id/difficulty" joined by ",".
  std::string openFights() const {
    // The inner query sorts by id and the outer one joins the rows, giving for example
    // "hash3/7/3,hash4/7/4". With no rows group_concat yields NULL, which becomes an empty string.
    // The "?" marks a read without a value, so it cannot pass for "no fights".
    return DatabaseRows(data_->path())
        .readText(
            "SELECT COALESCE(group_concat(f, ','), '') FROM (SELECT monster_hash || '/' || monster_id || '/' "
            "|| difficult AS f FROM pending_fights p JOIN characters c ON c.id = p.character_id "
            "WHERE c.name = ?1 AND p.id > CAST(?2 AS INTEGER) ORDER BY p.id) AS fights",
            {"Aria", before_})
        .value_or("?");
  }

  // The seeds kept with this test's open fights, oldest first, joined by ",".
  std::string openSeeds() const {
    // Seeds are read as decimal text, which keeps the full 64 bits and lets the tests compare
    // strings.
    return DatabaseRows(data_->path())
        .readText(
            "SELECT COALESCE(group_concat(s, ','), '') FROM (SELECT CAST(p.seed AS TEXT) AS s FROM pending_fights p "
            "JOIN characters c ON c.id = p.character_id WHERE c.name = ?1 AND p.id > CAST(?2 AS INTEGER) "
            "ORDER BY p.id) AS seeds",
            {"Aria", before_})
        .value_or("?");
  }

  // Takes the first monster of the catalogue, so the tests need no fixed id; at(0) throws if the
  // list is empty.
  int32_t aMonsterId() {
    const auto list = Json::parse(client().get("/monsters", token_)->body).get<Wrapper<MonsterBattle>>();
    return list.items.at(0).id;
  }

  std::string token_;
  // Highest fight id when the test began, kept as text because it is bound as a query value; the
  // queries cast it back to a number.
  std::string before_;
};

TEST_F(PendingFightsTest, eachPointOpensTheFightItNamesAndTheNewestThreeStay) {
  const int32_t monster = aMonsterId();
  for (int i = 1; i <= 5; ++i) {
    ASSERT_EQ(consume(FightOpening{"hash" + std::to_string(i), monster, i})->status, 200) << i;
  }
  const std::string id = std::to_string(monster);
  // Of the fights 1 to 5 the two oldest are dropped. Their points are not given back: 20 - 5 = 15.
  EXPECT_EQ(openFights(), "hash3/" + id + "/3,hash4/" + id + "/4,hash5/" + id + "/5");
  EXPECT_EQ(energy(), 15);

  // An empty object is accepted too. It is kept with an empty hash, monster 0 and difficulty 0,
  // shown as "/0/0", and pushes out hash3.
  ASSERT_EQ(consume(Json::object())->status, 200);
  EXPECT_EQ(openFights(), "hash4/" + id + "/4,hash5/" + id + "/5,/0/0");
}

TEST_F(PendingFightsTest, eachFightIsAnsweredTheSeedItIsKeptWith) {
  const int32_t monster = aMonsterId();
  std::vector<std::string> answered;
  for (int i = 1; i <= 2; ++i) {
    const auto result = consume(FightOpening{"seeded" + std::to_string(i), monster, 1});
    ASSERT_EQ(result->status, 200) << result->body;
    // Kept as SQLite's signed 64 bits, answered unsigned: the same bits.
    answered.push_back(std::to_string(static_cast<int64_t>(Json::parse(result->body).get<FightSeed>().seed)));
  }
  EXPECT_NE(answered[0], answered[1]);
  // Both sides list the older fight first. A seed of 2^64 - 1, for example, would read -1 on
  // either side.
  EXPECT_EQ(openSeeds(), answered[0] + "," + answered[1]);
}

TEST_F(PendingFightsTest, aFightThatCannotBeOpenedCostsNothing) {
  const int32_t monster = aMonsterId();
  struct Case {
    const char* what;
    Json body;
  };
  // Each opening is spoiled in one respect. Difficulty 6 is just past the 5 accepted above, and 0
  // is refused once a monster is named, although an empty request is stored with it.
  const std::vector<Case> cases = {
      {"difficulty 0 with a monster", Json(FightOpening{"abc", monster, 0})},
      {"difficulty 6", Json(FightOpening{"abc", monster, 6})},
      {"a monster the catalogue lacks", Json(FightOpening{"abc", 987654, 2})},
      {"no hash", Json(FightOpening{"", monster, 2})},
      {"a hash of 129 characters", Json(FightOpening{std::string(129, 'a'), monster, 2})},
      {"a hash with a quote", Json(FightOpening{"ab'c", monster, 2})},
      {"a hash with a slash", Json(FightOpening{"ab/c", monster, 2})},
      {"a difficulty as text", Json{{"monsterHash", "abc"}, {"monsterId", monster}, {"difficult", "2"}}},
      {"not JSON", Json("{")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The "not JSON" case holds its text as a Json string. Its raw content is sent, because dump()
    // would put quotes around it and turn it into valid JSON.
    const auto answer =
        client().post("/chars/consumeEnergy", c.body.is_string() ? c.body.get<std::string>() : c.body.dump(), token_);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400) << answer->body;
  }
  EXPECT_EQ(energy(), 20);
  EXPECT_EQ(openFights(), "");
}

// Twenty points asked for at once with three left: three are spent, each opening its fight.
TEST_F(PendingFightsTest, pointsAskedForAtOnceAreSpentOnceEach) {
  rows().setField("Aria", "ene", 3);
  const int32_t monster = aMonsterId();
  std::atomic<int> granted = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 20; ++i) {
    // The loop variable is captured by value because it changes while the threads run. The rest is
    // captured by reference and outlives them, as they are joined below.
    threads.emplace_back([&, i] {
      const auto answer = consume(FightOpening{"race" + std::to_string(i), monster, 1});
      if (answer && answer->status == 200) ++granted;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(granted.load(), 3);
  EXPECT_EQ(energy(), 0);
  const std::string fights = openFights();
  // Three entries are joined by two commas. Which three requests win is left open.
  EXPECT_EQ(std::count(fights.begin(), fights.end(), ','), 2) << fights;
}

TEST_F(PendingFightsTest, noEnergyOpensNoFight) {
  rows().setField("Aria", "ene", 0);
  // Monster, hash and difficulty are acceptable, which leaves the missing energy as the reason for
  // the refusal.
  const auto refused = consume(FightOpening{"abc", aMonsterId(), 1});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);
  EXPECT_EQ(openFights(), "");
}

}  // namespace
}  // namespace gloomward::test
