/*
 * Checks how energy and arena tickets come back with time, without waiting for it. The character
 * lives in a data folder that outlasts the server, so a test can spend points or write counts and
 * stamps, restart the server with its clock moved ahead, and read what the record shows. A stamp
 * of 0 means that the timer is stopped; otherwise it marks the start of the running interval.
 * Startup and login must succeed before the helpers are used, since they share the client and
 * token that startAt sets.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "model/Auth.h"
#include "model/PlayerChar.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/PinnedClient.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"

namespace gloomward::test {
namespace {

constexpr int64_t MINUTE_MS = 60'000;
constexpr int64_t ENERGY_INTERVAL_MS = 6 * MINUTE_MS;   // timePerEnergyMinutes of the shipped content
constexpr int64_t TICKET_INTERVAL_MS = 30 * MINUTE_MS;  // timePerTicketMinutes
// A new character starts with this many points: one consumption leaves 19.
constexpr int32_t MAX_ENERGY = 20;

// One character on a server whose clock can be moved: each restart takes a new offset, the way
// a test of both sides moves the client's clock and the server's together.
class EnergyRefillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    addAccount(data_.path(), "runner@example.com", "runner-password", {"Runner", "orc", "m"});
    startAt(0);
  }

  // The offset counts from the real time and does not add up over calls, so startAt(0) goes back
  // to the present. Client and token are made anew because they belong to the previous server
  // process.
  void startAt(int64_t offsetMs) {
    // Without this, make_unique would start the new server while the old one still ran on the same
    // folder.
    server_.reset();
    server_ = std::make_unique<ServerProcess>(data_.path(),
                                              std::vector<std::string>{"--clock-offset-ms", std::to_string(offsetMs)});
    client_ = std::make_unique<PinnedClient>(server_->port(), server_->pinnedKey());
    const auto auth = client_->post("/auth", Json(RequestAuth{"runner@example.com", "runner-password"}).dump());
    ASSERT_TRUE(auth && auth->status == 200);
    token_ = Json::parse(auth->body).get<AuthResponse>().jwt;
  }

  PlayerChar record() {
    const auto result = client_->get("/chars", token_);
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body).get<PlayerChar>() : PlayerChar{};
  }

  // The body is a bare decimal number of milliseconds, not a JSON object.
  int64_t serverTime() {
    const auto result = client_->get("/time");
    EXPECT_TRUE(result && result->status == 200);
    return result ? std::stoll(result->body) : 0;
  }

  httplib::Result consume() { return client_->post("/chars/consumeEnergy", "{}", token_); }

  // Declared first and so destroyed last, after the server and the client.
  TempFolder data_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<PinnedClient> client_;
  std::string token_;
};

TEST_F(EnergyRefillTest, theClockOffsetMovesTheServerTime) {
  const int64_t unshifted = serverTime();
  startAt(3 * ENERGY_INTERVAL_MS);
  EXPECT_GE(serverTime() - unshifted, 3 * ENERGY_INTERVAL_MS);
  // The second reading comes after a restart, so real time has passed too. The minute of slack
  // covers it: the difference must be from 18 to under 19 minutes.
  EXPECT_LT(serverTime() - unshifted, 3 * ENERGY_INTERVAL_MS + MINUTE_MS);
}

TEST_F(EnergyRefillTest, consumingStartsTheTimerAndEmptyEnergyIsRefused) {
  // The server's own time is read on both sides of the consumption, so the stamp can be bounded
  // without knowing the exact moment.
  const int64_t before = serverTime();
  ASSERT_EQ(consume()->status, 200);
  const int64_t after = serverTime();
  PlayerChar now = record();
  EXPECT_EQ(now.ene, MAX_ENERGY - 1);
  EXPECT_GE(now.lastUpdate, before);
  EXPECT_LE(now.lastUpdate, after);
  const int64_t started = now.lastUpdate;

  // A running timer keeps its phase while more points go.
  for (int i = 1; i < MAX_ENERGY; ++i) ASSERT_EQ(consume()->status, 200) << "point " << i;
  now = record();
  EXPECT_EQ(now.ene, 0);
  EXPECT_EQ(now.lastUpdate, started);

  const auto refused = consume();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);
  EXPECT_EQ(refused->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
  EXPECT_EQ(refused->body, "Not enough energy: the character has none left. One point comes back every 6 minutes.");
  // The refused consumption must not push the count below 0.
  EXPECT_EQ(record().ene, 0);
}

// Stored counts and stamps, the server clock moved on, and what a fresh "/chars" shows: one point
// per whole interval from the stamp, the stamp moved by those intervals, stopped at the cap.
TEST_F(EnergyRefillTest, aReloadAfterAnyTimeShowsThePointsRefilled) {
  struct Case {
    const char* what;
    int32_t ene;
    int64_t lastUpdateAgo;  // before the server's time now; -1 for a stopped timer
    int32_t tickets;
    int64_t lastTicketAgo;
    int64_t clockMovedMs;
    int32_t expectedEne;
    int64_t expectedLastUpdateShift;  // after the old stamp; -1 for stopped (0)
    int32_t expectedTickets;
    int64_t expectedLastTicketShift;
  };
  constexpr int64_t SECOND = 1000;
  // In "one interval", 390 seconds have passed and an interval is 360: one point comes back, and
  // the stamp moves by 360 seconds, so the remaining 30 count towards the next point. In the long
  // absence, 3000 minutes would give 500 points and 100 tickets, but the caps of 20 and 10 hold
  // and both timers stop. Above the cap, neither the count nor the stamp changes.
  const std::vector<Case> cases = {
      {"not yet due", 17, 0, 9, 0, ENERGY_INTERVAL_MS - 30 * SECOND, 17, 0, 9, 0},
      {"one interval", 17, 0, 9, 0, ENERGY_INTERVAL_MS + 30 * SECOND, 18, ENERGY_INTERVAL_MS, 9, 0},
      {"one below the cap reaches it and stops", MAX_ENERGY - 1, ENERGY_INTERVAL_MS, 9, 0, 30 * SECOND, MAX_ENERGY, -1,
       9, 0},
      {"three intervals from empty", 0, 0, 7, 0, 3 * ENERGY_INTERVAL_MS + 30 * SECOND, 3, 3 * ENERGY_INTERVAL_MS, 7, 0},
      {"a long absence stops at the caps", 2, 0, 1, 0, 100 * TICKET_INTERVAL_MS, MAX_ENERGY, -1, 10, -1},
      {"tickets by their own interval", 20, -1, 7, 0, 2 * TICKET_INTERVAL_MS + 30 * SECOND, 20, -1, 9,
       2 * TICKET_INTERVAL_MS},
      {"a stopped timer below the cap stays stopped", 5, -1, 3, -1, 10 * TICKET_INTERVAL_MS, 5, -1, 3, -1},
      {"above the cap nothing refills", MAX_ENERGY + 2, 5 * ENERGY_INTERVAL_MS, 10, -1, 0, MAX_ENERGY + 2, 0, 10, -1},
  };
  const CharacterRows rows(data_.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left the clock ahead, and the stamps below need the unmoved time.
    startAt(0);
    const int64_t now = serverTime();
    // A negative age is the table's mark for a stopped timer, which is stored as 0.
    const int64_t lastUpdate = c.lastUpdateAgo < 0 ? 0 : now - c.lastUpdateAgo;
    const int64_t lastTicket = c.lastTicketAgo < 0 ? 0 : now - c.lastTicketAgo;
    rows.setField("Runner", "ene", c.ene);
    rows.setField("Runner", "lastUpdate", lastUpdate);
    rows.setField("Runner", "arenaTickets", c.tickets);
    rows.setField("Runner", "lastArenaTicket", lastTicket);

    // The rows were written behind the running server; the record is then read from a fresh one,
    // with the clock moved.
    startAt(c.clockMovedMs);
    const PlayerChar shown = record();
    EXPECT_EQ(shown.ene, c.expectedEne);
    EXPECT_EQ(shown.lastUpdate, c.expectedLastUpdateShift < 0 ? 0 : lastUpdate + c.expectedLastUpdateShift);
    EXPECT_EQ(shown.arenaTickets, c.expectedTickets);
    EXPECT_EQ(shown.lastArenaTicket, c.expectedLastTicketShift < 0 ? 0 : lastTicket + c.expectedLastTicketShift);
  }
}

// A refill that is only shown on reading is also what a consumption starts from.
TEST_F(EnergyRefillTest, consumingAfterARefillCountsTheRefilledPoints) {
  for (int i = 0; i < MAX_ENERGY; ++i) ASSERT_EQ(consume()->status, 200);
  const int64_t started = record().lastUpdate;
  // 13 minutes hold two whole intervals of 6, so two points are there to spend and the third try
  // is refused.
  startAt(2 * ENERGY_INTERVAL_MS + MINUTE_MS);
  ASSERT_EQ(consume()->status, 200);
  ASSERT_EQ(consume()->status, 200);
  EXPECT_EQ(consume()->status, 400);
  const PlayerChar now = record();
  EXPECT_EQ(now.ene, 0);
  // Spending the refilled points does not restart the timer: the stamp has moved by the two
  // intervals, 12 minutes, and the minute left over still counts.
  EXPECT_EQ(now.lastUpdate, started + 2 * ENERGY_INTERVAL_MS);
}

}  // namespace
}  // namespace gloomward::test
