#pragma once

#include "engine/core/Math.h"
#include "platform/location/Location.h"

namespace platform {

// Web Mercator around an origin that stays fixed while the map is open. World coordinates:
// x east, z north, y up; one world unit is WORLD_UNIT_METRES on the ground at the origin's
// latitude (so a reach of 22 units is 110 m).
class MapProjection {
 public:
  static constexpr double WORLD_UNIT_METRES = 5;

  void setOrigin(double lat, double lon);
  bool hasOrigin() const { return hasOrigin_; }
  Location origin() const { return {originLat_, originLon_}; }

  // The world point of a place on the earth, y = 0.
  engine::Vec3 geoToWorld(double lat, double lon) const;
  Location worldToGeo(float x, float z) const;
  // Both in double precision, for the ground's many points far from the origin.
  void geoToWorld(double lat, double lon, double& x, double& z) const;

 private:
  bool hasOrigin_ = false;
  double originLat_ = 0;
  double originLon_ = 0;
  double originY_ = 0;  // Mercator metres north of the equator
  double unitsPerMercatorMetre_ = 1 / WORLD_UNIT_METRES;
};

}  // namespace platform
