#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Across.h"
#include "components/SchedulerOrchestrator.h"
#include "repository/CharRepository.h"
#include "repository/ParamsRepository.h"
#include "services/CharService.h"
#include "services/TimeSyncService.h"

using namespace gloomward;

namespace {

// A counter as stored, and how long ago (in refill intervals) its stamp was set; below 0 the
// timer is stopped. Halves keep every case clear of a boundary the request's own time might
// cross.
struct Counter {
  int32_t count;
  double stampAgo;
};

struct RefillCase {
  const char* what;
  Counter energy;   // cap 20
  Counter tickets;  // cap 10
  int32_t energyAfter;
  int32_t ticketsAfter;
};

constexpr int32_t ENERGY_CAP = 20;

const std::vector<RefillCase> CASES = {
    {"a stopped timer below the cap stays stopped", {5, -1}, {3, -1}, 5, 3},
    {"not yet due", {7, 0.5}, {4, 0.5}, 7, 4},
    {"one due point fills to the cap and stops the timer", {19, 1.5}, {9, 1.5}, 20, 10},
    {"points missed while away arrive and the stamp keeps its phase", {0, 3.5}, {2, 4.5}, 3, 6},
    {"more missed than there is room for: the cap, then stopped", {15, 40.5}, {0, 12.5}, 20, 10},
    {"a very long absence", {0, 100000.5}, {1, 100000.5}, 20, 10},
    {"full stays full", {20, -1}, {10, -1}, 20, 10},
    {"above the cap after a drink nothing refills", {25, 2.5}, {12, 1.5}, 25, 12},
};

int64_t stampOf(const Counter& counter, int64_t now, int64_t intervalMs) {
  return counter.stampAgo < 0 ? 0 : now - static_cast<int64_t>(counter.stampAgo * static_cast<double>(intervalMs));
}

}  // namespace

// The client refills on its scheduler, one point a tick; the server brings the stored counts
// up to its time at every read. From the same stored counts and stamps both arrive at the
// same counts and stamps.
TEST_F(Across, energyAndTicketsRefillAlikeOverMovedTime) {
  loadAsClient();
  const GameParams& params = ParamsRepository::GetParams();
  const int64_t energyInterval = int64_t{params.timePerEnergyMinutes} * TimeSyncService::MINUTE;
  const int64_t ticketInterval = int64_t{params.timePerTicketMinutes} * TimeSyncService::MINUTE;

  for (const RefillCase& c : CASES) {
    const int64_t now = serverTime();
    PlayerChar stored = record();
    stored.maxEnergy = ENERGY_CAP;
    stored.ene = c.energy.count;
    stored.lastUpdate = stampOf(c.energy, now, energyInterval);
    stored.arenaTickets = c.tickets.count;
    stored.lastArenaTicket = stampOf(c.tickets, now, ticketInterval);
    for (const char* field : {"maxEnergy", "ene", "lastUpdate", "arenaTickets", "lastArenaTicket"}) {
      rows().setField(PLAYER, field, Json(stored).at(field));
    }
    const PlayerChar onServer = record();

    // The client holds the stored record, on a clock that reads the server's time now.
    TimeSyncService::diff = world_->deviceNow - now;
    PlayerChar& onClient = CharService::StorePlayerChar(stored, params);
    for (int tick = 0; tick < 2 * ENERGY_CAP; ++tick) SchedulerOrchestrator::UpdateEnergyAndTickets();

    EXPECT_EQ(onClient.ene, c.energyAfter) << c.what;
    EXPECT_EQ(onServer.ene, c.energyAfter) << c.what;
    EXPECT_EQ(onClient.lastUpdate, onServer.lastUpdate) << c.what;
    EXPECT_EQ(onClient.arenaTickets, c.ticketsAfter) << c.what;
    EXPECT_EQ(onServer.arenaTickets, c.ticketsAfter) << c.what;
    EXPECT_EQ(onClient.lastArenaTicket, onServer.lastArenaTicket) << c.what;
  }
}
