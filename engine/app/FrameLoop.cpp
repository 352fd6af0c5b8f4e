/*
 * Repeats one cycle until something ends the run: wait for the frame's turn, take window events,
 * step the script, advance the engine, build the picture and show it. The constructor chooses
 * between window and headless, and a null window_ stands for headless from then on. show() returns
 * how long the next frame may wait, and waitForNextFrame counts that from the start of the last
 * frame.
 */
#include "engine/app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/TreeDump.h"
#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// `options` is kept by reference, so it must outlive the loop.
FrameLoop::FrameLoop(Engine& engine, const LaunchOptions& options) : engine_(engine), options_(options) {
  if (options.headless)
    engine.setViewSize({static_cast<float>(options.width), static_cast<float>(options.height)});
  else
    window_ = std::make_unique<Window>("Gloomward", options.width, options.height, engine, renderer_);
  if (!options.script.empty()) {
    script_ = std::make_unique<ScriptPlayer>(engine, ScriptPlayer::readLines(options.script), window_ != nullptr);
    if (window_)
      script_->setResizer([window = window_.get()](int width, int height) { window->resize(width, height); });
  }
}

FrameLoop::~FrameLoop() = default;

int FrameLoop::run(const std::string& firstScene) {
  engine_.scenes().load(firstScene, LoadMode::Single);
  int exitCode = 0;
  std::string stopped;  // why the run stopped, should the script not be done
  double wait = 0;
  for (;;) {
    if (engine_.quitRequested()) {
      stopped = "the game quit (exit code " + std::to_string(engine_.exitCode()) + ")";
      break;
    }
    if (window_) {
      waitForNextFrame(wait);
      if (!window_->pumpEvents()) {
        stopped = "the window was closed";
        break;
      }
    }
    // The script steps before the engine's frame, so the input it sends is there for that same
    // frame.
    if (script_ && script_->step() != ScriptPlayer::Status::Running) break;
    double seconds = HEADLESS_FRAME_SECONDS;
    if (window_) {
      double now = steadySeconds();
      // The first frame has no earlier start to measure from and takes the nominal length. Later
      // ones are capped: a stall of 3 seconds advances the game by 0.25.
      seconds = framesRun_ == 0 ? ACTIVE_FRAME_SECONDS : std::min(LONGEST_FRAME_SECONDS, now - frameStart_);
      frameStart_ = now;
    }
    engine_.frame(seconds);
    renderer_.build(engine_, static_cast<float>(seconds));
    ++framesRun_;
    if (window_)
      wait = show();
    else
      engine_.idle(HEADLESS_FRAME_SECONDS);
    if (options_.frames && framesRun_ >= *options_.frames) {
      stopped = "the run stopped after --frames " + std::to_string(*options_.frames);
      break;
    }
  }
  if (script_ && script_->finish(stopped) == ScriptPlayer::Status::Failed) {
    std::cerr << "Script failed: " << script_->failure() << std::endl;
    exitCode = 1;
  }
  if (window_ && !options_.screenshot.empty() && !window_->present(options_.screenshot))
    exitCode = exitCode ? exitCode : 1;
  if (options_.dumpTree) dumpTree(engine_, std::cout);
  // A failed script or screenshot has already set 1, which wins over the game's own code.
  if (engine_.quitRequested() && exitCode == 0) exitCode = engine_.exitCode();
  return exitCode;
}

double FrameLoop::show() {
  auto screenshot = script_ ? script_->takeScreenshot() : std::nullopt;
  std::uint64_t digest = renderer_.frameDigest();
  bool changed = framesShown_ == 0 || digest != shownDigest_;
  // takeExposed() stands first so that it is called on each frame; after `changed`,
  // short-circuiting would skip it and leave the request for later.
  if (window_->takeExposed() || changed || screenshot) {
    if (!window_->present(screenshot) && screenshot) script_->screenshotFailed(*screenshot);
    shownDigest_ = digest;
    ++framesShown_;
  }
  bool driven = changed || options_.frames.has_value();
  double next = driven ? ACTIVE_FRAME_SECONDS : IDLE_FRAME_SECONDS;
  next = std::min(next, engine_.secondsUntilDue());
  if (script_) next = std::min(next, script_->secondsUntilDue());
  return std::max(next, ACTIVE_FRAME_SECONDS);
}

void FrameLoop::waitForNextFrame(double seconds) const {
  if (framesRun_ == 0) return;
  // Counted from the frame's start, not from now: with 0.1 to wait and 0.03 already spent, 0.07 is
  // left.
  double left = frameStart_ + seconds - steadySeconds();
  if (left > 0) window_->waitForEvent(left);
  // Input wakes the loop at once, but frames never come faster than the display's rate.
  double early = frameStart_ + ACTIVE_FRAME_SECONDS - steadySeconds();
  if (early > 0) std::this_thread::sleep_for(std::chrono::duration<double>(early));
}

}  // namespace engine
