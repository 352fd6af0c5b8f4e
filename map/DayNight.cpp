/*
 * Reads the device's local hour, turns it into a grey level through a table of hour ranges, and
 * writes that grey as the opaque light colour of the map view.
 */
#include "map/DayNight.h"

#include <array>
#include <ctime>

#include "platform/DeviceClock.h"
#include "platform/map/MapView.h"

namespace gloomward {
namespace {

// Neighbouring rows share both the hour and the grey at their border, and 24 ends on the 70 that 0
// begins with, so the light has no jumps. Keep this when changing a row.
constexpr std::array<DayNight::LightRange, 8> LIGHT_TABLE{{{70, 70, 0, 4},
                                                           {70, 220, 4, 6},
                                                           {220, 255, 6, 11},
                                                           {255, 255, 11, 14},
                                                           {255, 220, 14, 17},
                                                           {220, 180, 17, 18},
                                                           {180, 70, 18, 20},
                                                           {70, 70, 20, 24}}};

}  // namespace

void DayNight::start() {
  UpdateLight();
  invokeRepeating([this] { UpdateLight(); }, RATE, RATE);
}

std::uint8_t DayNight::LightValue(float hour) {
  // An hour below 0 or above 24 matches no row and falls back to this flat one, giving 70.
  const LightRange* row = &LIGHT_TABLE.back();
  for (const LightRange& range : LIGHT_TABLE) {
    if (hour >= range.hourMin && hour <= range.hourMax) {
      row = &range;
      break;
    }
  }
  // At 5.5 the row {70, 220, 4, 6} gives a slope of 75, and 1.5 * 75 + 70 = 182.5 is cut to 182.
  const float slope = static_cast<float>(row->end - row->init) / (row->hourMax - row->hourMin);
  return static_cast<std::uint8_t>(static_cast<int32_t>((hour - row->hourMin) * slope + static_cast<float>(row->init)));
}

float DayNight::LocalHour() {
  const std::time_t seconds = static_cast<std::time_t>(platform::DeviceClock::nowMs() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return static_cast<float>(local.tm_hour) + static_cast<float>(local.tm_min) / 60;
}

void DayNight::UpdateLight() {
  const std::uint8_t v = LightValue(LocalHour());
  if (platform::MapView* view = mapLight.get()) view->light = {v, v, v, 255};
}

}  // namespace gloomward
