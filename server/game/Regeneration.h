#pragma once

#include <cstdint>

#include "model/GameParams.h"
#include "model/PlayerChar.h"

namespace gloomward::server {

// One refilling count of a character record and its time stamp (server clock, Unix ms, of the
// last refill step; 0 while stopped), with the client's rule: one point per interval, counted
// from the stamp, never at or above the cap.
struct RefillingCount {
  int32_t& count;
  int64_t& last;
  int32_t max;
  int64_t intervalMs;
};

// Every step due by `nowMs`: the stamp moves by whole intervals (keeping its phase, as the
// client's steps do) and stops at 0 when the count reaches the cap.
void catchUp(RefillingCount counter, int64_t nowMs);

// Takes `amount` off the count; a count left below the cap starts its timer now unless it runs.
void decrement(RefillingCount counter, int32_t amount, int64_t nowMs);

// Adds `amount` with no upper clamp, as an energy drink does on the client: at or above the cap
// the timer stops; below it a stopped timer starts now and a running one keeps its stamp.
void increment(RefillingCount counter, int32_t amount, int64_t nowMs);

RefillingCount energyOf(PlayerChar& record, const GameParams& params);
RefillingCount ticketsOf(PlayerChar& record, const GameParams& params);

// Brings energy and arena tickets up to `nowMs`.
void catchUpCounters(PlayerChar& record, const GameParams& params, int64_t nowMs);

}  // namespace gloomward::server
