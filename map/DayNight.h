#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace platform {
class MapView;
}

namespace gloomward {

// The map's light follows the device's local time of day, updated at the start and every
// RATE seconds.
class DayNight : public engine::Component {
 public:
  static constexpr int32_t HOUR_MAX = 24;
  static constexpr double RATE = 120;  // seconds

  struct LightRange {
    int32_t init;
    int32_t end;
    float hourMin;
    float hourMax;
  };

  engine::Ref<platform::MapView> mapLight;

  void start() override;

  // The grey level 0 … 255 for an hour of the day (0 … 24, minutes as a fraction): the first
  // row of the light table holding the hour, ends included, interpolated.
  static std::uint8_t LightValue(float hour);
  // The device's local hour with its minutes, from platform::DeviceClock.
  static float LocalHour();
  void UpdateLight();
};

}  // namespace gloomward
