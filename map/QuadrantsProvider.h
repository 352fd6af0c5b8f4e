#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "map/RespawOrchestrator.h"
#include "rules/Quadrants.h"

namespace platform {
class MapView;
struct Location;
}  // namespace platform

namespace gloomward {

// The home map's refresh: asks for the quadrants around the player when the map becomes ready,
// every REFRESH seconds and on "ForceLoadQuadrants", and each frame shows the markers inside
// the view box, turned as the camera is. Nothing is asked for before the first location: a
// refresh then would ask for the quadrant at 0, 0.
class QuadrantsProvider : public engine::Component {
 public:
  static constexpr double REFRESH = 15;  // seconds

  engine::Ref<platform::MapView> map;
  engine::Ref<engine::GameObject> camera;  // the pivot, whose yaw the markers take
  engine::Ref<engine::GameObject> player;

  // Settings are assigned after the component is added, so the orchestrator is made here.
  void start() override;
  void update() override;
  void onDestroy() override;

  void OnMapInitialized();
  void OnLocationUpdated(const platform::Location& location);
  void ForceLoadQuadrants() { UpdateQuadrants(); }
  // Errors are logged and shown as the connection dialog; the next refresh runs as usual.
  void UpdateQuadrants();

  const std::optional<GeoPoint>& PlayerPos() const { return playerPos; }
  bool IsMapInitialized() const { return isMapInitialized; }

 private:
  std::unique_ptr<RespawOrchestrator> orchestrator;
  std::optional<GeoPoint> playerPos;
  bool isMapInitialized = false;
  bool listening_ = false;
  int locationListener_ = 0;
};

}  // namespace gloomward
