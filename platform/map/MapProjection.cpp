#include "platform/map/MapProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double EARTH_RADIUS = 6378137;  // the Web Mercator sphere, metres
constexpr double DEGREES = std::numbers::pi / 180;
// Web Mercator stops here, where the square map ends.
constexpr double MAX_LATITUDE = 85.05112878;

// Across the antimeridian a place east of the origin stays east of it.
double wrapDegrees(double degrees) { return degrees - 360 * std::floor((degrees + 180) / 360); }
double mercatorY(double lat) {
  double clamped = std::clamp(lat, -MAX_LATITUDE, MAX_LATITUDE);
  return EARTH_RADIUS * std::log(std::tan(std::numbers::pi / 4 + clamped * DEGREES / 2));
}

}  // namespace

void MapProjection::setOrigin(double lat, double lon) {
  hasOrigin_ = true;
  originLat_ = lat;
  originLon_ = lon;
  originY_ = mercatorY(lat);
  // A Mercator metre is cos(latitude) metres on the ground.
  unitsPerMercatorMetre_ = std::cos(std::clamp(lat, -MAX_LATITUDE, MAX_LATITUDE) * DEGREES) / WORLD_UNIT_METRES;
}

void MapProjection::geoToWorld(double lat, double lon, double& x, double& z) const {
  x = EARTH_RADIUS * wrapDegrees(lon - originLon_) * DEGREES * unitsPerMercatorMetre_;
  z = (mercatorY(lat) - originY_) * unitsPerMercatorMetre_;
}

engine::Vec3 MapProjection::geoToWorld(double lat, double lon) const {
  double x = 0, z = 0;
  geoToWorld(lat, lon, x, z);
  return {static_cast<float>(x), 0, static_cast<float>(z)};
}

Location MapProjection::worldToGeo(float x, float z) const {
  double lon = wrapDegrees(originLon_ + x / unitsPerMercatorMetre_ / EARTH_RADIUS / DEGREES);
  double my = z / unitsPerMercatorMetre_ + originY_;
  double lat = (2 * std::atan(std::exp(my / EARTH_RADIUS)) - std::numbers::pi / 2) / DEGREES;
  return {lat, lon};
}

}  // namespace platform
