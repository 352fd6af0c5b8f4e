/*
 * Builds a FrameLoop for one run and passes on its exit code.
 */
#include "engine/app/Application.h"

#include "engine/app/FrameLoop.h"

namespace engine {

int runApplication(Engine& engine, const LaunchOptions& options, const std::string& firstScene) {
  FrameLoop loop(engine, options);
  return loop.run(firstScene);
}

}  // namespace engine
