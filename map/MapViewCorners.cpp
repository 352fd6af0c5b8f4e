/*
 * Turns the player's position into the visible box, once as quadrant ids and once as world bounds.
 * The ids are computed from degrees and need no markers. The bounds are read from the corner
 * markers, so UpdateViewCorners has to run before the GetMax methods.
 */
#include "map/MapViewCorners.h"

#include "map/MapService.h"

namespace gloomward {

// The order is relied on: the bounds are read from entries 0 and 1. For 10, 20 these are 10.0035,
// 20.0035 and 9.9965, 19.9965.
std::array<GeoPoint, 4> MapViewCorners::GetViewCornersCoordenates(double lat, double lon) {
  constexpr double D = VIEW_DIMENSSION;
  return {GeoPoint{lat + D, lon + D}, GeoPoint{lat - D, lon - D}, GeoPoint{lat + D, lon - D},
          GeoPoint{lat - D, lon + D}};
}

std::set<std::string> MapViewCorners::GetViewQuadrantsCollision(double lat, double lon) {
  std::set<std::string> ids;
  for (const GeoPoint& corner : GetViewCornersCoordenates(lat, lon))
    ids.insert(QuadrantId(IdentifyQuadrant(corner.lat, corner.lon)));
  return ids;
}

void MapViewCorners::UpdateViewCorners(double lat, double lon) {
  const auto corners = GetViewCornersCoordenates(lat, lon);
  for (std::size_t i = 0; i < views_.size(); ++i) {
    engine::GameObject* view = views_[i].get();
    if (!view) {
      view = &MapService::AddAnything("markers/blue-cylinder", corners[i].lat, corners[i].lon);
      view->setName("view " + std::to_string(i + 1));
      // Hidden but still positioned; its coordinates are read while it is inactive.
      view->setActive(false);
      views_[i] = view;
    }
    MapService::UpdateMarkerLocation(*view, corners[i].lat, corners[i].lon);
  }
}

float MapViewCorners::coordinate(const engine::Ref<engine::GameObject>& corner, float engine::Vec3::*axis) {
  const engine::GameObject* view = corner.get();
  // A missing marker reads as 0, so before the first update the box shrinks to the origin.
  return view ? view->transform().localPosition.*axis : 0;
}

// Two opposite corners are enough for four bounds: north-east gives top and right, south-west
// bottom and left.
float MapViewCorners::GetMaxTop() const { return coordinate(views_[0], &engine::Vec3::z); }
float MapViewCorners::GetMaxRight() const { return coordinate(views_[0], &engine::Vec3::x); }
float MapViewCorners::GetMaxBotton() const { return coordinate(views_[1], &engine::Vec3::z); }
float MapViewCorners::GetMaxLeft() const { return coordinate(views_[1], &engine::Vec3::x); }

}  // namespace gloomward
