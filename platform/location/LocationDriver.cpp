/*
 * Connects the current location provider to the running game: driveLocation registers a frame task
 * that updates it with the frame's time, and two script commands that place it by hand. Both
 * commands parse their line with twoNumbers and return a text saying what was wrong, or an empty
 * one when the position was placed.
 */
#include "platform/location/LocationDriver.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/ScriptPlayer.h"
#include "engine/core/Engine.h"
#include "platform/location/LocationProvider.h"

namespace platform {
namespace {

// The two numbers of a command's line, each any decimal number.
std::optional<std::pair<double, double>> twoNumbers(std::string_view rest) {
  // "48.5 -2" gives 48.5 and -2; a third number or other trailing text makes the whole line
  // invalid.
  double values[2] = {0, 0};
  for (double& value : values) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc{} || end == rest.data()) return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  }
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (!rest.empty()) return std::nullopt;
  return std::pair{values[0], values[1]};
}

std::string setLocation(std::string_view rest) {
  auto numbers = twoNumbers(rest);
  // from_chars also accepts "nan" and "inf"; isOnEarth turns them away.
  if (!numbers || !isOnEarth({numbers->first, numbers->second}))
    return "location-set expects a latitude (-90..90) and a longitude (-180..180) in degrees";
  LocationProvider::current().place({numbers->first, numbers->second});
  return {};
}

std::string moveLocation(std::string_view rest) {
  auto numbers = twoNumbers(rest);
  if (!numbers) return "location-move expects metres north and metres east (negative: south, west)";
  LocationProvider& provider = LocationProvider::current();
  auto from = provider.latestKnown();
  if (!from)
    return "no location is known yet to move from (is the location permission granted?); use location-set first";
  // 111.32 metres north adds 0.001 degrees of latitude, as one degree counts 111,320 metres.
  provider.place(offsetByMetres(*from, numbers->first, numbers->second));
  return {};
}

}  // namespace

void driveLocation(engine::Engine& engine) {
  // The provider is looked up anew each frame rather than kept; `engine` is held by reference and
  // must outlive the task.
  engine.addFrameTask([&engine] { LocationProvider::current().update(engine.clock().deltaTime()); });
  engine::ScriptPlayer::addCommand("location-set", setLocation);
  engine::ScriptPlayer::addCommand("location-move", moveLocation);
}

}  // namespace platform
