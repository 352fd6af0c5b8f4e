#pragma once

#include <optional>

#include "ui/DeltaInvoke.h"
#include "ui/PersistentSingleton.h"

namespace gloomward {

// The one persistent clock of the character: steps energy and arena tickets about once a
// second and refreshes the trophies about every 30 seconds, across scene changes.
class SchedulerOrchestrator : public PersistentSingleton<SchedulerOrchestrator> {
 public:
  static constexpr float ENERGY_SECONDS = 1;
  static constexpr float TROPHIES_SECONDS = 30;

  void start() override;
  void update() override;

  // One refill step of energy, then of tickets; nothing when no character is loaded.
  static void UpdateEnergyAndTickets();

 private:
  std::optional<DeltaInvoke> invokerEnergy;
  std::optional<DeltaInvoke> invokerTrophies;
};

}  // namespace gloomward
