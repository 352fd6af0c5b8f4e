#pragma once

#include <cstdint>

#include "ui/PersistentSingleton.h"

namespace gloomward {

// The connection watch: one persistent object that ticks every second and, when two minutes
// or more passed since its previous tick (the game was frozen or in the background), shows
// "Connection Lost." and sends the player back through login and loading.
class TimeOffline : public PersistentSingleton<TimeOffline> {
 public:
  static constexpr std::int64_t OFFLINE_LIMIT_MS = 2 * 60 * 1000;

  std::int64_t lastUpdate = 0;  // device clock, Unix ms (UTC), of the last tick

  static TimeOffline* Instance() { return instance.get(); }

  void start() override;
  void UpdateTick();
};

}  // namespace gloomward
