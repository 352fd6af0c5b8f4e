#include "services/CharCounters.h"

#include "services/TimeSyncService.h"
#include "ui/EventManager.h"

namespace gloomward {
namespace {

std::shared_ptr<Incrementable> bound(int32_t max, int32_t minutesPerPoint, const char* trigger, int32_t& count,
                                     int64_t& last) {
  auto counter = std::make_shared<Incrementable>(max, minutesPerPoint * TimeSyncService::MINUTE, trigger);
  counter->Count = [&count] { return count; };
  counter->SetCount = [&count](int32_t value) { count = value; };
  counter->Last = [&last] { return last; };
  counter->SetLast = [&last](int64_t value) { last = value; };
  return counter;
}

}  // namespace

std::shared_ptr<Incrementable> EnergyIncrementable(PlayerChar& character, const GameParams& params) {
  return bound(character.maxEnergy, params.timePerEnergyMinutes, EventManager::VALUES_UPDATED, character.ene,
               character.lastUpdate);
}

std::shared_ptr<Incrementable> TicketIncrementable(PlayerChar& character, const GameParams& params) {
  return bound(character.GetMaxArenaTickets(), params.timePerTicketMinutes, EventManager::TICKETS_UPDATED,
               character.arenaTickets, character.lastArenaTicket);
}

void RebuildCounters(PlayerChar& character, const GameParams& params) {
  character.ticketInc = TicketIncrementable(character, params);
  character.energyInc = EnergyIncrementable(character, params);
}

}  // namespace gloomward
