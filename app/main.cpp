/*
 * Turns the command line into launch options, registers the game and the location driver on one
 * engine and runs the application, whose result becomes the exit code. A malformed command line
 * ends with 2, a later standard exception with 1.
 */
#include <exception>
#include <iostream>

#include "engine/app/Application.h"
#include "engine/app/CrashReport.h"
#include "engine/core/Engine.h"
#include "platform/location/LocationDriver.h"
#include "platform/map/MapSettings.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
  engine::reportCrashes();
  engine::LaunchOptions options;
  try {
    options = engine::parseLaunchOptions({argv, static_cast<std::size_t>(argc)});
  } catch (const std::invalid_argument& e) {
    std::cerr << "gloomward: " << e.what() << '\n' << engine::launchUsage() << std::endl;
    return 2;
  }
  try {
    engine::Engine engine;
    gloomward::registerGame(engine);
    platform::driveLocation(engine);
    if (!options.mapData.empty()) platform::setMapDataFromCommandLine(options.mapData);
    // Without a scene option the game opens on "Splash".
    return engine::runApplication(engine, options, options.scene.empty() ? "Splash" : options.scene);
  } catch (const std::exception& e) {
    std::cerr << "gloomward: " << e.what() << std::endl;
    return 1;
  }
}
