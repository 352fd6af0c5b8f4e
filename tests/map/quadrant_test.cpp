/*
 * Checks how a MapQuadrant keeps its monsters and places over time, and how a server answer is
 * read into a Quadrant. The first tests build records by hand, give them to a MapQuadrant and move
 * `nowMs` forward themselves, so expiry, removal and age are tested without waiting. What is shown
 * is judged by the markers on the records. The last two tests pass JSON text straight to
 * ReadQuadrant and need no map.
 */
#include <gtest/gtest.h>

#include "MapWorld.h"
#include "map/MapQuadrant.h"
#include "platform/DeviceClock.h"
#include "repository/QuadrantRepository.h"

using gloomward::MapQuadrant;
using gloomward::Quadrant;

namespace {

// Sets only the id and the monsters; the place lists stay empty until a test fills them. The
// default id is the one the expected log lines name.
Quadrant quadrant(std::vector<gloomward::Monster> respaw, std::string id = "10x20") {
  Quadrant q;
  q.id = std::move(id);
  q.respaw = std::move(respaw);
  return q;
}

int markers(const MapQuadrant& q) {
  int n = 0;
  for (const auto& m : q.respaw()) n += m.marker ? 1 : 0;
  for (const auto* p : q.places()) n += p->marker ? 1 : 0;
  return n;
}

struct QuadrantTest : ::testing::Test, MapWorld {};

// The player sets the wall clock back a day (or the time service does): a monster lives its
// lifetime on the map's own clock, neither longer nor shorter.
TEST_F(QuadrantTest, monstersExpireOnTheMapsClockWhateverTheWallClockDoes) {
  int64_t wall = 1'700'000'000'000;
  // The source refers to the local `wall`, so it has to be unset before the test returns. The
  // checks are EXPECTs, which do not leave the test early, so the last line is reached even after
  // a failure.
  platform::DeviceClock::setSource([&wall] { return wall; });
  MapQuadrant q(quadrant({monster("a", WEAK, 1, 1, 60'000)}));
  wall -= 86'400'000;
  EXPECT_TRUE(q.IsUpdated()) << "setting the wall clock back expires nothing";
  // Two days forward from one day back leaves the wall clock one day past the start, far beyond
  // the 60'000 ms lifetime.
  wall += 2 * 86'400'000;
  EXPECT_TRUE(q.IsUpdated()) << "setting it forward expires nothing";
  nowMs += 60'001;
  EXPECT_FALSE(q.IsUpdated()) << "past its lifetime on the map's clock it has expired";
  platform::DeviceClock::setSource(nullptr);
}

// Shown: empty, dead, expired and too strong monsters have no marker; one whose kind the
// catalogue lacks or whose offset does not read is skipped and logged, and the rest are shown.
TEST_F(QuadrantTest, showingSkipsBadRecordsAndShowsTheRest) {
  auto dead = monster("dead");
  dead.dead = true;
  // "ok2" stands behind the bad records on purpose: it is shown only if skipping a record goes on
  // with the next one. In "3|x" the second half is no number.
  MapQuadrant q(quadrant({monster("ok"), monster("empty", 0), dead, monster("strong", STRONG), monster("unknown", 99),
                          monster("badOffset", WEAK, 1, 1, 60'000, "3|x"), monster("ok2", WEAK, 2, 2)}));
  q.ShowAllMonstersAndNPCs(3);
  std::vector<std::string> shown;
  for (const auto& m : q.respaw())
    if (m.marker) shown.push_back(m.record.id);
  EXPECT_EQ(shown, (std::vector<std::string>{"ok", "ok2"}));
  EXPECT_TRUE(logged("Monster unknown of quadrant 10x20 skipped")) << "an unknown kind is logged";
  EXPECT_TRUE(logged("Monster badOffset of quadrant 10x20 skipped")) << "an unreadable offset is logged";
}

// An update answer brings new monsters and places of every kind; what the quadrant holds
// already (same line, column and id; same sequence) is not doubled.
TEST_F(QuadrantTest, anUpdateMergesMonstersAndAllFourPlaceLists) {
  Quadrant first = quadrant({monster("a")});
  first.merchants = {place("merchant", "m1", 1)};
  MapQuadrant q(first);
  // The first "a" repeats the square already held and adds nothing; "a" at 5, 5 and "b" are new,
  // so 1 + 2 = 3 monsters.
  Quadrant update = quadrant({monster("a"), monster("a", WEAK, 5, 5), monster("b")});
  update.merchants = {place("merchant", "m1", 1), place("merchant", "m2", 2)};
  update.blacksmiths = {place("blacksmith", "b1", 3)};
  update.jewelers = {place("jeweler", "j1", 4)};
  update.dungeons = {place("Crypt", "d1", 5, "crypt")};
  q.Merge(update);
  EXPECT_EQ(q.respaw().size(), 3u) << "a at another square is another monster";
  std::vector<int64_t> sequences;
  for (const auto* p : q.places()) sequences.push_back(p->record.sequence);
  // This also fixes the order of places(): merchants, blacksmiths, jewelers, then dungeons, with
  // m1 in there once.
  EXPECT_EQ(sequences, (std::vector<int64_t>{1, 2, 3, 4, 5}));
}

// The checks fall 59'999 ms and 60'000 ms after the first Disable, so the limit itself already
// counts as due. Had the second Disable restarted the time, only 20'000 ms would have passed at
// the last check.
TEST_F(QuadrantTest, aSecondDisableKeepsTheFirstTimeForRemoval) {
  MapQuadrant q(quadrant({}));
  q.Disable();
  nowMs += 40'000;
  q.Disable();
  nowMs += 19'999;
  EXPECT_FALSE(q.ShouldBeRemoved());
  nowMs += 1;
  EXPECT_TRUE(q.ShouldBeRemoved()) << "a minute after the first disable";
  q.Enable();
  EXPECT_FALSE(q.ShouldBeRemoved()) << "never while enabled";
}

// KillMonster answers whether a monster had that hash, and a hit takes away just that monster's
// marker: 2, still 2, then 1.
TEST_F(QuadrantTest, killingAHashNoMonsterCarriesChangesNothing) {
  MapQuadrant q(quadrant({monster("a"), monster("b")}));
  q.ShowAllMonstersAndNPCs(1);
  EXPECT_FALSE(q.KillMonster("zzz"));
  EXPECT_EQ(markers(q), 2);
  EXPECT_TRUE(q.KillMonster("b"));
  EXPECT_EQ(markers(q), 1);
  EXPECT_TRUE(q.IsUpdated()) << "a killed monster is no reason to ask again";
}

TEST_F(QuadrantTest, ageIsWholeSecondsRoundedUp) {
  MapQuadrant q(quadrant({}));
  const struct {
    int64_t elapsedMs;
    int32_t seconds;
  } cases[] = {{0, 0}, {1, 1}, {999, 1}, {1000, 1}, {1001, 2}, {61'500, 62}};
  for (const auto& c : cases) {
    // Restarts the count for each case, so the elapsed times do not add up.
    q.UpdateLastUpdate();
    nowMs += c.elapsedMs;
    EXPECT_EQ(q.GetTimeWithoutUpdate(), c.seconds) << c.elapsedMs << " ms";
  }
}

// One record that does not read costs only itself.
TEST(QuadrantAnswer, aRecordThatDoesNotReadIsLeftOutAndLogged) {
  std::vector<std::string> lines;
  engine::Log::setEcho(false);
  const int sink = engine::Log::addSink([&lines](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  // Four things fail here: b has text for its kind, 7 is no object, the merchant's sequence is
  // text, and the blacksmiths are an object instead of a list.
  const Quadrant q = gloomward::QuadrantRepository::ReadQuadrant(R"({"id": "1.23x4.56",
      "respaw": [{"id": "a", "monster": 3, "offset": "0|0", "lifetime": 1000, "line": 1, "column": 2},
                 {"id": "b", "monster": "three"}, 7,
                 {"id": "c", "monster": 4, "offset": "0|0", "lifetime": 1000, "line": 1, "column": 3}],
      "merchants": [{"id": "m", "name": "merchant", "sequence": "x"}],
      "blacksmiths": {"not": "a list"},
      "jewelers": [{"id": "j", "name": "jeweler", "sequence": 4}]})");
  // The sink refers to the local `lines` and an ASSERT leaves the test at once, so the log is put
  // back before the first one.
  engine::Log::removeSink(sink);
  engine::Log::setEcho(true);
  ASSERT_EQ(q.respaw.size(), 2u);
  EXPECT_EQ(q.respaw[0].id, "a");
  EXPECT_EQ(q.respaw[1].id, "c");
  EXPECT_TRUE(q.merchants.empty());
  EXPECT_TRUE(q.blacksmiths.empty());
  ASSERT_EQ(q.jewelers.size(), 1u);
  int leftOut = 0;
  for (const auto& l : lines) leftOut += l.find("Quadrant 1.23x4.56:") != std::string::npos;
  EXPECT_EQ(leftOut, 4) << "two monsters, a merchant and the blacksmiths' list";
}

TEST(QuadrantAnswer, anAnswerThatIsNoQuadrantFails) {
  // Two texts do not parse, one is a list, one lacks the id and one has a number for it. Each must
  // surface as std::invalid_argument; a bare nlohmann::json::exception is not derived from it and
  // would fail the test.
  for (const char* text : {"", "[]", "{\"respaw\": []}", "{\"id\": 5}", "not json"})
    EXPECT_THROW(gloomward::QuadrantRepository::ReadQuadrant(text), std::invalid_argument) << text;
}

}  // namespace
