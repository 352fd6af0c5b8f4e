/*
 * Advances game time frame by frame; current() needs a running engine and throws without one.
 */
#include "engine/core/Clock.h"

#include "engine/core/Engine.h"

namespace engine {

Clock& Clock::current() { return Engine::current().clock(); }

void Clock::beginFrame(double seconds) {
  deltaTime_ = static_cast<float>(seconds);
  time_ += seconds;
  ++frames_;
}

}  // namespace engine
