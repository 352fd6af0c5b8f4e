/*
 * Moves a simulated position by one frame's step, taking its direction from held keys first and
 * from a target point otherwise, and reports the result.
 */
#include "platform/location/SimulatedWalker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/ui/Input.h"

namespace platform {
namespace {

double held(engine::ArrowKey key) { return engine::Engine::current().input().arrowHeld(key) ? 1 : 0; }

constexpr double METRES_PER_DEGREE = 111'320;

// Metres north and east from `from` to `to`, on the small scale a walk covers.
void metresBetween(Location from, Location to, double& north, double& east) {
  north = (to.latitude - from.latitude) * METRES_PER_DEGREE;
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is half,
  // 55,660 metres.
  east = (to.longitude - from.longitude) * METRES_PER_DEGREE * std::cos(from.latitude * std::numbers::pi / 180);
}

}  // namespace

void SimulatedWalker::advance(double seconds) {
  double north = 0;
  double east = 0;
  if (engine::Engine::exists()) {
    north = held(engine::ArrowKey::Up) - held(engine::ArrowKey::Down);
    east = held(engine::ArrowKey::Right) - held(engine::ArrowKey::Left);
  }
  double length = std::hypot(north, east);
  if (length > 0) target_.reset();
  double step = WALKING_SPEED * seconds;
  if (length == 0 && target_) {
    metresBetween(position_, *target_, north, east);
    length = std::hypot(north, east);
    // Capped at the distance left, so the last step ends at the target instead of passing it.
    step = std::min(step, length);
  }
  if (length == 0 || seconds <= 0) {
    if (!lastLocation()) report(position_);
    return;
  }
  // Scales the direction to the step's length: over 0.5 s the step is 0.7 m, so two keys (length
  // 1.414) move about 0.495 m on each axis.
  double metres = step / length;
  position_ = offsetByMetres(position_, north * metres, east * metres);
  report(position_);
}

}  // namespace platform
