#pragma once

#include <string>

#include "engine/app/LaunchOptions.h"

namespace engine {

class Engine;

// Seconds one headless frame lasts on the virtual clock.
inline constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60;

// Runs the game until the player closes the window, the engine quits, the frame budget is
// spent or the script ends; `firstScene` loads first (the launch may redirect it). Returns the
// process exit code: the engine's, or 1 when the script failed (the reason on standard error).
int runApplication(Engine& engine, const LaunchOptions& options, const std::string& firstScene);

}  // namespace engine
