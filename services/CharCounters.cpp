/*
 * Builds the energy and ticket counters that work directly on a character record. The closures
 * hold references to the fields, so a counter reads the record's present value and writes straight
 * back to it.
 */
#include "services/CharCounters.h"

#include "rules/Regeneration.h"
#include "ui/EventManager.h"

namespace gloomward {
namespace {

std::shared_ptr<Incrementable> bound(RefillingCount refill, const char* trigger) {
  auto counter = std::make_shared<Incrementable>(refill.max, refill.intervalMs, trigger);
  counter->Count = [&count = refill.count] { return count; };
  counter->SetCount = [&count = refill.count](int32_t value) { count = value; };
  counter->Last = [&last = refill.last] { return last; };
  counter->SetLast = [&last = refill.last](int64_t value) { last = value; };
  return counter;
}

}  // namespace

std::shared_ptr<Incrementable> EnergyIncrementable(PlayerChar& character, const GameParams& params) {
  return bound(EnergyOf(character, params), EventManager::VALUES_UPDATED);
}

std::shared_ptr<Incrementable> TicketIncrementable(PlayerChar& character, const GameParams& params) {
  return bound(TicketsOf(character, params), EventManager::TICKETS_UPDATED);
}

// The energy cap is taken when the counter is built, so a changed maxEnergy needs a rebuild.
// Anyone still holding an old shared pointer keeps the old cap.
void RebuildCounters(PlayerChar& character, const GameParams& params) {
  character.ticketInc = TicketIncrementable(character, params);
  character.energyInc = EnergyIncrementable(character, params);
}

}  // namespace gloomward
