/*
 * Drives two repeating jobs from the frame update, each through its own invoker created in
 * start(); before that, update() does nothing. Both jobs are static calls that hold no pointer to
 * this object.
 */
#include "components/SchedulerOrchestrator.h"

#include "repository/CharRepository.h"
#include "services/CharService.h"
#include "services/Incrementable.h"

namespace gloomward {

void SchedulerOrchestrator::start() {
  invokerEnergy.emplace(ENERGY_SECONDS, &SchedulerOrchestrator::UpdateEnergyAndTickets);
  invokerTrophies.emplace(TROPHIES_SECONDS, &CharService::UpdateTrophies);
}

void SchedulerOrchestrator::update() {
  if (invokerEnergy) invokerEnergy->Increment();
  if (invokerTrophies) invokerTrophies->Increment();
}

void SchedulerOrchestrator::UpdateEnergyAndTickets() {
  PlayerChar* character = CharRepository::GetPlayerChar();
  // A character read before the server parameters has no counters to step.
  if (!character || !character->energyInc || !character->ticketInc) return;
  character->energyInc->Step();
  character->ticketInc->Step();
}

}  // namespace gloomward
