#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "platform/location/Location.h"

namespace platform {
class MapView;
}

namespace gloomward {

// The avatar follower: glides the avatar to each location the provider reports, once the
// map view is ready, and measures how far it moved in each half second.
class PositionWithLocationProvider : public engine::Component {
 public:
  static constexpr double WINDOW = 0.5;      // seconds a distance window lasts
  static constexpr float MIN_MOVE = 0.001f;  // world units; shorter moves are not counted
  static constexpr float RUNNING = 0.1f;     // world units a window: the avatar runs above

  engine::Ref<platform::MapView> _map;
  float _positionFollowFactor = 4;
  // The last location received, for the war horn.
  static inline std::optional<platform::Location> lastLocation;

  void start() override;
  void update() override;
  void onDestroy() override;

  void OnLocationUpdated(const platform::Location& location);
  bool IsRunning() const { return lastDeslocamento > RUNNING; }
  float LastDeslocamento() const { return lastDeslocamento; }

 private:
  bool _isInitialized = false;
  engine::Vec3 _targetPosition;
  float deslocamento = 0;
  float lastDeslocamento = 0;
  double windowTime_ = 0;
  int listener_ = 0;
};

}  // namespace gloomward
