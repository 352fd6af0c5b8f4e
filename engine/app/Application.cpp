#include "engine/app/Application.h"

#include <chrono>
#include <iostream>
#include <memory>

#include "engine/app/ScriptPlayer.h"
#include "engine/app/TreeDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {

int runApplication(Engine& engine, const LaunchOptions& options, const std::string& firstScene) {
  Renderer renderer;
  std::unique_ptr<Window> window;
  if (!options.headless) window = std::make_unique<Window>("Gloomward", options.width, options.height, engine, renderer);
  Vec2 view = window ? window->pixelSize()
                     : Vec2{static_cast<float>(options.width), static_cast<float>(options.height)};
  if (!window) engine.setViewAspect(view.x / view.y);

  std::unique_ptr<ScriptPlayer> script;
  if (!options.script.empty())
    script = std::make_unique<ScriptPlayer>(engine, ScriptPlayer::readLines(options.script), window != nullptr);

  engine.scenes().load(firstScene, LoadMode::Single);
  using Steady = std::chrono::steady_clock;
  auto last = Steady::now();
  long frames = 0;
  int exitCode = 0;
  while (!engine.quitRequested()) {
    if (window && !window->pumpEvents()) break;
    if (script) {
      auto status = script->step();
      if (status == ScriptPlayer::Status::Failed) {
        std::cerr << "Script failed: " << script->failure() << std::endl;
        exitCode = 1;
        break;
      }
      if (status == ScriptPlayer::Status::Passed) break;
    }
    auto now = Steady::now();
    double seconds = HEADLESS_FRAME_SECONDS;
    if (window) {
      seconds = std::min(0.1, std::chrono::duration<double>(now - last).count());
      view = window->pixelSize();
    }
    last = now;
    engine.frame(seconds);
    renderer.build(engine, view, static_cast<float>(seconds));
    if (window) window->present(script ? script->takeScreenshot() : std::nullopt);
    else engine.idle(HEADLESS_FRAME_SECONDS);
    if (options.frames && ++frames >= *options.frames) break;
  }
  if (window && !options.screenshot.empty() && !window->present(options.screenshot)) exitCode = exitCode ? exitCode : 1;
  if (options.dumpTree) dumpTree(engine, std::cout);
  if (engine.quitRequested() && exitCode == 0) exitCode = engine.exitCode();
  return exitCode;
}

}  // namespace engine
