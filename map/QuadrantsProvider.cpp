/*
 * Drives the quadrant registry from the timer, the force-load event, the map's readiness and the
 * first location. A refresh needs both a ready map and a location, so whichever of the two comes
 * second sets off the first one. Each frame the view corners are computed before marker
 * visibility, which reads them.
 */
#include "map/QuadrantsProvider.h"

#include <exception>

#include "engine/core/Log.h"
#include "map/WarHorn.h"
#include "net/WsUtil.h"
#include "platform/location/LocationProvider.h"
#include "platform/map/MapView.h"
#include "ui/DialogUtil.h"
#include "ui/EventManager.h"

namespace gloomward {

void QuadrantsProvider::start() {
  WarHorn::Install();
  // Comes before the token check, so the shared RespawOrchestrator::map is set even when nobody is
  // logged in.
  if (platform::MapView* view = map.get()) orchestrator = std::make_unique<RespawOrchestrator>(*view);
  if (!WsUtil::HasToken() || !orchestrator) return;
  engine::Ref<QuadrantsProvider> self = this;
  map->onReady([self] {
    if (QuadrantsProvider* provider = self.get()) provider->OnMapInitialized();
  });
  platform::LocationProvider& locations = platform::LocationProvider::current();
  locationListener_ = locations.addListener([self](const platform::Location& at) {
    if (QuadrantsProvider* provider = self.get()) provider->OnLocationUpdated(at);
  });
  // Back from another screen: the player may stand still, which reports nothing.
  if (const auto& known = locations.lastLocation()) OnLocationUpdated(*known);
  invokeRepeating([this] { UpdateQuadrants(); }, REFRESH, REFRESH);
  EventManager::StartListening(EventManager::FORCE_LOAD_QUADRANT, this, &QuadrantsProvider::ForceLoadQuadrants);
  // Reached only when everything above was registered; after an early return onDestroy has nothing
  // to undo.
  listening_ = true;
}

void QuadrantsProvider::onDestroy() {
  if (!listening_) return;
  // Needs the same event, object and method as the StartListening call in start().
  EventManager::StopListening(EventManager::FORCE_LOAD_QUADRANT, this, &QuadrantsProvider::ForceLoadQuadrants);
  platform::LocationProvider::current().removeListener(locationListener_);
}

void QuadrantsProvider::OnMapInitialized() {
  isMapInitialized = true;
  UpdateQuadrants();
}

void QuadrantsProvider::OnLocationUpdated(const platform::Location& location) {
  // Read before the assignment below, after which playerPos is always set.
  const bool first = !playerPos;
  playerPos = GeoPoint{location.latitude, location.longitude};
  // A map that became ready before any location had nothing to ask for until now.
  if (first && isMapInitialized) UpdateQuadrants();
}

void QuadrantsProvider::UpdateQuadrants() {
  if (!isMapInitialized || !playerPos) return;
  try {
    const auto viewQuadrants = MapViewCorners::GetViewQuadrantsCollision(playerPos->lat, playerPos->lon);
    // New quadrants join the registry only when their answers arrive, so the next call works on
    // those already registered. If this call throws, that pass is skipped until the next refresh.
    RespawOrchestrator::LoadAndUpdateQuadrants(viewQuadrants);
    RespawOrchestrator::UpdateQuadrants(viewQuadrants);
  } catch (const std::exception& e) {
    engine::Log::error(std::string("Map refresh failed: ") + e.what());
    DialogUtil::ShowConnectionDialog();
  }
}

void QuadrantsProvider::update() {
  // The token is checked again each frame, so the marker passes stop once it is gone.
  if (!isMapInitialized || !playerPos || !orchestrator || !WsUtil::HasToken()) return;
  orchestrator->viewCorners.UpdateViewCorners(playerPos->lat, playerPos->lon);
  orchestrator->UpdateVisibilityMonsters();
  const engine::GameObject* pivot = camera.get();
  // Without a pivot the markers are turned to yaw 0.
  RespawOrchestrator::RotateMonstersAndMerchants(pivot ? pivot->transform().localEulerAngles.y : 0);
}

}  // namespace gloomward
