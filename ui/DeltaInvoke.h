#pragma once

#include <functional>

namespace gloomward {

// Calls back once `max` seconds of frame time have added up, at most once per frame. What
// lies past `max` when it fires is dropped, so the period drifts slightly late; callers that
// need an exact clock use a routine instead.
class DeltaInvoke {
 public:
  DeltaInvoke(float max, std::function<void()> callback);

  // Adds the duration of the current frame (engine::Clock::current().deltaTime()).
  void Increment();
  // Adds `delta` seconds.
  void Increment(float delta);

 private:
  float max_;  // seconds
  std::function<void()> callback_;
  float sumDelta_ = 0;  // seconds since it last fired
};

}  // namespace gloomward
