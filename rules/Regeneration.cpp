/*
 * Refills energy and arena tickets over time with one shared set of rules. Each counter pairs a
 * count with the time stamp its next refill is measured from; stamp 0 means no refill is running.
 * Every change of a count ends in StampAfterChange, which keeps the two in step.
 */
#include "rules/Regeneration.h"

#include <algorithm>

namespace gloomward {

RefillingCount EnergyOf(PlayerChar& character, const GameParams& params) {
  return {character.ene, character.lastUpdate, character.maxEnergy, params.timePerEnergyMinutes * MINUTE_MS};
}

RefillingCount TicketsOf(PlayerChar& character, const GameParams& params) {
  return {character.arenaTickets, character.lastArenaTicket, character.GetMaxArenaTickets(),
          params.timePerTicketMinutes * MINUTE_MS};
}

bool IsRefillDue(int32_t count, int64_t last, int32_t max, int64_t intervalMs, int64_t nowMs) {
  // The interval test also protects the division in CatchUp from zero.
  return last != 0 && intervalMs > 0 && count < max && nowMs - last >= intervalMs;
}

int64_t StampAfterChange(int32_t count, int32_t max, int64_t last, int64_t nowMs) {
  if (count >= max) return 0;
  // A running clock keeps its stamp, so a further change does not restart the wait.
  return last == 0 ? nowMs : last;
}

void CatchUp(RefillingCount counter, int64_t nowMs) {
  if (!IsRefillDue(counter.count, counter.last, counter.max, counter.intervalMs, nowMs)) return;
  // In one go what one step per tick gives: no loop however long the character was away.
  const int64_t due = (nowMs - counter.last) / counter.intervalMs;
  const int64_t steps = std::min<int64_t>(due, static_cast<int64_t>(counter.max) - counter.count);
  counter.count += static_cast<int32_t>(steps);
  // Moves by whole intervals so the remainder still counts: stamp 100, interval 5 and now 118 give
  // 3 steps and stamp 115.
  counter.last += steps * counter.intervalMs;
  counter.last = StampAfterChange(counter.count, counter.max, counter.last, nowMs);
}

void AddToCount(RefillingCount counter, int32_t amount, int64_t nowMs) {
  counter.count += amount;
  counter.last = StampAfterChange(counter.count, counter.max, counter.last, nowMs);
}

// Run CatchUp first: at 9 of 10 with three refills due, taking one afterwards leaves 9, but taking
// it before would end at 10.
void TakeFromCount(RefillingCount counter, int32_t amount, int64_t nowMs) {
  counter.count -= amount;
  counter.last = StampAfterChange(counter.count, counter.max, counter.last, nowMs);
}

void CatchUpCounters(PlayerChar& character, const GameParams& params, int64_t nowMs) {
  CatchUp(EnergyOf(character, params), nowMs);
  CatchUp(TicketsOf(character, params), nowMs);
}

}  // namespace gloomward
