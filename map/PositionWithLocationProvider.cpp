/*
 * Turns location reports into world positions and moves the avatar a fraction of the remaining way
 * each frame. Reports that come before the map view is ready are dropped, which is why the ready
 * callback replays the provider's last one. An accepted report is stored in the shared
 * lastLocation before WarHorn is told, because a waiting horn reads it from there.
 */
#include "map/PositionWithLocationProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "map/WarHorn.h"
#include "platform/location/LocationProvider.h"
#include "platform/map/MapView.h"

namespace gloomward {

void PositionWithLocationProvider::start() {
  listener_ = platform::LocationProvider::current().addListener(
      [self = engine::Ref<PositionWithLocationProvider>(this)](const platform::Location& at) {
        if (PositionWithLocationProvider* follower = self.get()) follower->OnLocationUpdated(at);
      });
  if (platform::MapView* view = _map.get()) {
    view->onReady([self = engine::Ref<PositionWithLocationProvider>(this)] {
      PositionWithLocationProvider* follower = self.get();
      if (!follower) return;
      // Must come before the replay below, as OnLocationUpdated ignores reports until it is set.
      follower->_isInitialized = true;
      // Standing still reports nothing: start from where the provider last was, at once.
      if (const auto& known = platform::LocationProvider::current().lastLocation()) {
        follower->OnLocationUpdated(*known);
        follower->gameObject().transform().localPosition = follower->_targetPosition;
        // The jump to the starting place is not walking, so the distance just counted for it is
        // dropped.
        follower->deslocamento = 0;
      }
    });
  }
}

void PositionWithLocationProvider::onDestroy() { platform::LocationProvider::current().removeListener(listener_); }

void PositionWithLocationProvider::OnLocationUpdated(const platform::Location& location) {
  const platform::MapView* view = _map.get();
  if (!_isInitialized || !view) return;
  lastLocation = location;
  _targetPosition = view->geoToWorld(location.latitude, location.longitude);
  const engine::Vec3& at = gameObject().transform().localPosition;
  // Taken from where the avatar is now, perhaps in mid-glide, not from the previous report.
  const float distance = std::hypot(at.x - _targetPosition.x, at.y - _targetPosition.y, at.z - _targetPosition.z);
  if (distance > MIN_MOVE) deslocamento += distance;
  WarHorn::OnLocationKnown();
}

void PositionWithLocationProvider::update() {
  const float dt = engine::Clock::current().deltaTime();
  if (_isInitialized) {
    // With factor 4, a frame of 0.02 s covers 0.08 of the remaining way. From 0.25 s upwards the
    // clamp gives 1, which lands on the target instead of overshooting it.
    const float k = std::clamp(dt * _positionFollowFactor, 0.0f, 1.0f);
    engine::Vec3& at = gameObject().transform().localPosition;
    at = {at.x + (_targetPosition.x - at.x) * k, at.y + (_targetPosition.y - at.y) * k,
          at.z + (_targetPosition.z - at.z) * k};
  }
  windowTime_ += dt;
  if (windowTime_ >= WINDOW) {
    // Carries the excess over: a window closed at 0.51 s starts the next at 0.01 s.
    windowTime_ -= WINDOW;
    lastDeslocamento = deslocamento;
    deslocamento = 0;
  }
}

}  // namespace gloomward
