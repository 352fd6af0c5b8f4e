/*
 * Refills energy and arena tickets without a running timer: the points due are worked out from a
 * stamp when asked for. RefillingCount holds references into the record, so passing it by value
 * still changes the character. Call catchUp before taking or adding points, or time already spent
 * is measured against the changed count.
 */
#include "server/game/Regeneration.h"

#include <algorithm>

namespace gloomward::server {
namespace {

constexpr int64_t MINUTE_MS = 60'000;

// The client's tail after every change: full stops the timer, a stopped one starts now.
void restartOrStop(RefillingCount counter, int64_t nowMs) {
  if (counter.count >= counter.max) {
    counter.last = 0;
  } else if (counter.last == 0) {
    counter.last = nowMs;
  }
}

}  // namespace

void catchUp(RefillingCount counter, int64_t nowMs) {
  if (counter.last == 0 || counter.intervalMs <= 0 || counter.count >= counter.max) return;
  // This also covers a clock standing before the stamp, so at least one step is due below.
  if (nowMs < counter.last + counter.intervalMs) return;
  const int64_t due = (nowMs - counter.last) / counter.intervalMs;
  // With 3 of 10, stamp 60,000, interval 60,000 and now 210,000, two steps are due: the count
  // becomes 5 and the stamp 180,000, keeping the 30,000 ms already waited.
  const int64_t steps = std::min<int64_t>(due, counter.max - counter.count);
  counter.count += static_cast<int32_t>(steps);
  counter.last += steps * counter.intervalMs;
  if (counter.count >= counter.max) counter.last = 0;
}

void decrement(RefillingCount counter, int32_t amount, int64_t nowMs) {
  counter.count -= amount;
  restartOrStop(counter, nowMs);
}

void increment(RefillingCount counter, int32_t amount, int64_t nowMs) {
  counter.count += amount;
  restartOrStop(counter, nowMs);
}

RefillingCount energyOf(PlayerChar& record, const GameParams& params) {
  return {record.ene, record.lastUpdate, record.maxEnergy, params.timePerEnergyMinutes * MINUTE_MS};
}

RefillingCount ticketsOf(PlayerChar& record, const GameParams& params) {
  return {record.arenaTickets, record.lastArenaTicket, PlayerChar::MAX_ARENA_TICKETS,
          params.timePerTicketMinutes * MINUTE_MS};
}

void catchUpCounters(PlayerChar& record, const GameParams& params, int64_t nowMs) {
  catchUp(energyOf(record, params), nowMs);
  catchUp(ticketsOf(record, params), nowMs);
}

}  // namespace gloomward::server
