#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// The client's command line.
struct LaunchOptions {
  bool headless = false;             // --headless: no window, frames on the virtual clock
  std::optional<long> frames;        // --frames N: stop after N frames, exit 0
  std::filesystem::path screenshot;  // --screenshot FILE: PNG of the last drawn frame
  std::filesystem::path script;      // --script FILE: play input and checks, then exit
  bool dumpTree = false;             // --dump-tree: print the loaded scenes after the last frame
  std::string scene;                 // --scene NAME: the scene the launch starts in
  std::filesystem::path mapData;     // --map-data FILE: the OpenStreetMap extract the map draws
  int width = 540;                   // --size WxH: window size in pixels
  int height = 960;
};

// Throws std::invalid_argument naming the switch that is wrong and what it expects.
LaunchOptions parseLaunchOptions(std::span<char* const> args);
std::string launchUsage();

}  // namespace engine
