/*
 * Turns the command line into LaunchOptions, or throws at the first thing it cannot accept. One
 * pass goes over the arguments; a switch that needs a value takes the next argument and moves the
 * index past it, and numbers go through parseCount. The check that involves two switches comes
 * after the pass, so their order does not matter.
 */
#include "engine/app/LaunchOptions.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

// The whole text must be the number: "60x", "-1", an empty text and a value too large for long are
// all refused.
long parseCount(std::string_view flag, std::string_view value) {
  long n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc{} || end != value.data() + value.size() || n < 0)
    throw std::invalid_argument(std::string(flag) + " expects a whole number of 0 or more, got '" + std::string(value) +
                                "'");
  return n;
}

}  // namespace

std::string launchUsage() {
  return "usage: gloomward [--headless] [--frames N] [--screenshot FILE] [--script FILE] [--dump-tree]\n"
         "                 [--scene NAME] [--size WIDTHxHEIGHT] [--map-data FILE.osm|FILE.osm.pbf]";
}

LaunchOptions parseLaunchOptions(std::span<char* const> args) {
  LaunchOptions options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view flag = args[i];
    // Takes the next argument as it is, even one that looks like a switch: "--scene --headless"
    // names the scene "--headless".
    auto value = [&]() -> std::string_view {
      if (i + 1 >= args.size()) throw std::invalid_argument(std::string(flag) + " needs a value");
      return args[++i];
    };
    if (flag == "--headless")
      options.headless = true;
    else if (flag == "--dump-tree")
      options.dumpTree = true;
    else if (flag == "--frames")
      options.frames = parseCount(flag, value());
    else if (flag == "--screenshot")
      options.screenshot = value();
    else if (flag == "--script")
      options.script = value();
    else if (flag == "--scene")
      options.scene = value();
    else if (flag == "--map-data")
      options.mapData = value();
    else if (flag == "--size") {
      std::string_view size = value();
      // Splits at the first 'x': "540x960" gives 540 and 960, while in "1x2x3" the height "2x3" is
      // refused by parseCount.
      auto x = size.find('x');
      if (x == std::string_view::npos) throw std::invalid_argument("--size expects WIDTHxHEIGHT, e.g. 540x960");
      options.width = static_cast<int>(parseCount(flag, size.substr(0, x)));
      options.height = static_cast<int>(parseCount(flag, size.substr(x + 1)));
      if (options.width < 64 || options.height < 64) throw std::invalid_argument("--size must be at least 64x64");
    } else {
      throw std::invalid_argument("unknown switch '" + std::string(flag) + "'");
    }
  }
  if (options.headless && !options.screenshot.empty())
    throw std::invalid_argument(
        "--screenshot needs a window; run without --headless (under xvfb-run where there is no display)");
  return options;
}

}  // namespace engine
