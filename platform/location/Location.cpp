#include "platform/location/Location.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double METRES_PER_DEGREE = 111'320;  // along a meridian, and along the equator

double wrapLongitude(double longitude) {
  double wrapped = std::fmod(longitude + 180, 360);
  return (wrapped < 0 ? wrapped + 360 : wrapped) - 180;
}

}  // namespace

Location offsetByMetres(Location from, double north, double east) {
  double latitude = std::clamp(from.latitude + north / METRES_PER_DEGREE, -90.0, 90.0);
  // Near a pole a metre east spans many degrees; the walker never goes there, but no division by zero.
  double metresPerLongitude = std::max(METRES_PER_DEGREE * std::cos(latitude * std::numbers::pi / 180), 1.0);
  return {latitude, wrapLongitude(from.longitude + east / metresPerLongitude)};
}

bool isOnEarth(Location at) {
  return std::isfinite(at.latitude) && std::isfinite(at.longitude) && std::abs(at.latitude) <= 90 &&
         std::abs(at.longitude) <= 180;
}

}  // namespace platform
