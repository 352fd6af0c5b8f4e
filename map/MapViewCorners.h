#pragma once

#include <array>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "rules/Quadrants.h"

namespace gloomward {

// The visible box: the square of 2 × VIEW_DIMENSSION degrees centred on the player, kept as
// four hidden corner markers whose world positions bound the markers shown.
class MapViewCorners {
 public:
  static constexpr double VIEW_DIMENSSION = 0.0035;  // degrees, half the box's side

  // North-east, south-west, north-west, south-east.
  static std::array<GeoPoint, 4> GetViewCornersCoordenates(double lat, double lon);
  // The ids of the one to four quadrants the corners lie in.
  static std::set<std::string> GetViewQuadrantsCollision(double lat, double lon);

  // Places the corner markers around the point, creating them ("view 1" to "view 4") when
  // they are missing.
  void UpdateViewCorners(double lat, double lon);
  float GetMaxTop() const;
  float GetMaxRight() const;
  float GetMaxBotton() const;
  float GetMaxLeft() const;

 private:
  static float coordinate(const engine::Ref<engine::GameObject>& corner, float engine::Vec3::*axis);

  std::array<engine::Ref<engine::GameObject>, 4> views_;  // view1 .. view4
};

}  // namespace gloomward
