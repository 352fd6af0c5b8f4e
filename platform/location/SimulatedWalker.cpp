#include "platform/location/SimulatedWalker.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Input.h"

namespace platform {
namespace {

double held(engine::ArrowKey key) { return engine::Engine::current().input().arrowHeld(key) ? 1 : 0; }

}  // namespace

void SimulatedWalker::advance(double seconds) {
  double north = 0;
  double east = 0;
  if (engine::Engine::exists()) {
    north = held(engine::ArrowKey::Up) - held(engine::ArrowKey::Down);
    east = held(engine::ArrowKey::Right) - held(engine::ArrowKey::Left);
  }
  double length = std::hypot(north, east);
  if (length == 0 || seconds <= 0) {
    if (!lastLocation()) report(position_);
    return;
  }
  double metres = WALKING_SPEED * seconds / length;
  position_ = offsetByMetres(position_, north * metres, east * metres);
  report(position_);
}

}  // namespace platform
