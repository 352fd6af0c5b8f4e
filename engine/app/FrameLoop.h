#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/LaunchOptions.h"
#include "engine/render/Renderer.h"

namespace engine {

class Engine;
class ScriptPlayer;
class Window;

// Drives the engine's frames until the game quits, the window closes, the script ends or the
// frames asked for are done.
//
// Headless: a virtual clock, HEADLESS_FRAME_SECONDS a frame, as fast as the machine goes.
// Windowed: real time. A frame is presented only when its picture differs from the one shown.
// Frames follow at the display's rate while the picture changes (or a script or a frame count
// drives the run); otherwise the loop sleeps until input arrives, the engine or the script has
// work due, or IDLE_FRAME_SECONDS pass, so that an unchanged screen costs next to nothing.
class FrameLoop {
 public:
  static constexpr double ACTIVE_FRAME_SECONDS = 1.0 / 60;
  static constexpr double IDLE_FRAME_SECONDS = 0.1;
  // The most game time one windowed frame may take, however long the machine stalled.
  static constexpr double LONGEST_FRAME_SECONDS = 0.25;

  // Opens the window unless the options ask for a headless run; reads the script.
  FrameLoop(Engine& engine, const LaunchOptions& options);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // Loads `firstScene` and runs; returns the process exit code (see runApplication).
  int run(const std::string& firstScene);

  std::int64_t framesRun() const { return framesRun_; }
  std::int64_t framesShown() const { return framesShown_; }

 private:
  // Presents the frame when needed; answers the seconds after this frame's start that the
  // next frame may wait for.
  double show();
  void waitForNextFrame(double seconds) const;

  Engine& engine_;
  const LaunchOptions& options_;
  Renderer renderer_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<ScriptPlayer> script_;
  std::int64_t framesRun_ = 0;
  std::int64_t framesShown_ = 0;
  std::uint64_t shownDigest_ = 0;
  double frameStart_ = 0;  // steady seconds
};

}  // namespace engine
