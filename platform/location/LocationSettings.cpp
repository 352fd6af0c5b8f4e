/*
 * Turns two setting strings into a ready provider, falling back rather than failing when a value
 * is malformed. The start is parsed first, then the provider's name is matched whole or by its
 * prefix, and what follows the prefix becomes a file name or a receiver's address. Parsing itself
 * answers nullopt and logs nothing; the callers that know which setting was read write the log.
 */
#include "platform/location/LocationSettings.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "platform/location/GeoClueProvider.h"
#include "platform/location/GpsdProvider.h"
#include "platform/location/GpxReplay.h"
#include "platform/location/SimulatedWalker.h"

namespace platform {
namespace {

std::optional<double> parseDegrees(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end must be checked too: "48.8x"
  // parses as 48.8 but is refused for the x left over.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Location startFor(const char* start) {
  std::string_view text = start ? start : "";
  if (text.empty()) return DEFAULT_START;
  if (auto at = parseLocation(text)) return *at;
  engine::Log::error(std::string(LOCATION_START_SETTING) + "=\"" + std::string(text) +
                     "\" is no point; expected \"LAT,LON\" in degrees, e.g. \"48.8584,2.2945\". Starting at the "
                     "default point.");
  return DEFAULT_START;
}

std::unique_ptr<LocationProvider> gpsdFor(std::string_view address) {
  if (address.empty()) return std::make_unique<GpsdProvider>(GpsdProvider::DEFAULT_HOST, GpsdProvider::DEFAULT_PORT);
  // The last colon splits host from port, so a host holding colons stays whole: "::1:2947" gives
  // "::1" and "2947".
  auto colon = address.rfind(':');
  if (colon == std::string_view::npos)
    return std::make_unique<GpsdProvider>(std::string(address), GpsdProvider::DEFAULT_PORT);
  return std::make_unique<GpsdProvider>(std::string(address.substr(0, colon)), std::string(address.substr(colon + 1)));
}

}  // namespace

std::optional<Location> parseLocation(std::string_view text) {
  // Splits at the first comma; in "1,2,3" the longitude text is "2,3", which parseDegrees refuses.
  auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto latitude = parseDegrees(text.substr(0, comma));
  auto longitude = parseDegrees(text.substr(comma + 1));
  if (!latitude || !longitude || !isOnEarth({*latitude, *longitude})) return std::nullopt;
  return Location{*latitude, *longitude};
}

std::unique_ptr<LocationProvider> makeLocationProvider(const char* provider, const char* start) {
  std::string_view name = provider ? provider : "";
  // Read before the name is looked at, so a malformed start is logged even for a provider that
  // takes no start.
  Location from = startFor(start);
  if (name.empty() || name == "walker") return std::make_unique<SimulatedWalker>(from);
  if (name == "gpsd") return gpsdFor({});
  // A bare "gpsd:" leaves an empty address, which takes both defaults.
  if (name.starts_with("gpsd:")) return gpsdFor(name.substr(5));
  if (name == "geoclue") return std::make_unique<GeoClueProvider>();
  if (name.starts_with("gpx:")) {
    try {
      return std::make_unique<GpxReplay>(readGpxTrack(std::string(name.substr(4))));
    } catch (const std::runtime_error& e) {
      engine::Log::error(std::string(e.what()) + ". Walking from the start point instead.");
      return std::make_unique<SimulatedWalker>(from);
    }
  }
  engine::Log::error(std::string(LOCATION_PROVIDER_SETTING) + "=\"" + std::string(name) +
                     "\" names no location provider; expected \"walker\", \"gpx:FILE\", \"gpsd\", "
                     "\"gpsd:HOST:PORT\" or \"geoclue\". Walking from the start point instead.");
  return std::make_unique<SimulatedWalker>(from);
}

}  // namespace platform
