#pragma once

#include <cstdint>

#include "model/GameParams.h"
#include "model/PlayerChar.h"

namespace gloomward {

// Energy and arena tickets refill one point per interval up to a cap. Time stamps are server
// clock, Unix milliseconds, of the last refill step; 0 means the timer is stopped.

inline constexpr int64_t MINUTE_MS = 60'000;

// One refilling count of a character record, bound to its count and stamp fields.
struct RefillingCount {
  int32_t& count;
  int64_t& last;
  int32_t max;         // no refill step at or above it
  int64_t intervalMs;  // per point; at 0 or below nothing refills
};

// Cap maxEnergy, timePerEnergyMinutes per point, over `ene` and `lastUpdate`.
RefillingCount EnergyOf(PlayerChar& character, const GameParams& params);
// Cap 10, timePerTicketMinutes per point, over `arenaTickets` and `lastArenaTicket`.
RefillingCount TicketsOf(PlayerChar& character, const GameParams& params);

// One step is due at `nowMs`: the timer runs, the count is below the cap and a whole interval
// has passed since the stamp.
bool IsRefillDue(int32_t count, int64_t last, int32_t max, int64_t intervalMs, int64_t nowMs);
// The stamp after any change of the count: 0 at or above the cap (the timer stops); `nowMs`
// for a stopped timer below it (it starts); otherwise `last` (a running timer keeps its phase).
int64_t StampAfterChange(int32_t count, int32_t max, int64_t last, int64_t nowMs);

// Every step due by `nowMs`, as repeated single steps give them: the count + 1 and the stamp +
// one interval each, until the cap (the timer then stops) or the stamp catches up.
void CatchUp(RefillingCount counter, int64_t nowMs);
// Adds `amount` with no upper clamp (an energy drink may pass the cap), then the stamp rule.
void AddToCount(RefillingCount counter, int32_t amount, int64_t nowMs);
// Takes `amount` off with no lower clamp, then the stamp rule.
void TakeFromCount(RefillingCount counter, int32_t amount, int64_t nowMs);

// Brings energy and arena tickets up to `nowMs`.
void CatchUpCounters(PlayerChar& character, const GameParams& params, int64_t nowMs);

}  // namespace gloomward
