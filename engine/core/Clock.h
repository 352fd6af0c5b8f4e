#pragma once

#include <cstdint>

namespace engine {

// Game time. The windowed driver advances it by the real time between frames; the headless
// driver and tests advance it by whatever they choose.
class Clock {
 public:
  // The clock of the running engine.
  static Clock& current();

  double time() const { return time_; }           // seconds since the engine started
  float deltaTime() const { return deltaTime_; }  // seconds, duration of the current frame
  std::uint64_t frameCount() const { return frames_; }

  // Starts a new frame lasting `seconds`.
  void beginFrame(double seconds);

 private:
  double time_ = 0;
  float deltaTime_ = 0;
  std::uint64_t frames_ = 0;
};

}  // namespace engine
