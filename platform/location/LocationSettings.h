#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/location/LocationProvider.h"

namespace platform {

// Which provider reports the player's location, for play on a desktop and for tests:
//   unset or "walker"          the simulated walker (arrow keys or W, A, S, D)
//   "gpx:FILE"                 the GPX track in FILE replayed at its pace, looping
//   "gpsd" or "gpsd:HOST:PORT" a real receiver through gpsd (localhost:2947 when not named)
//   "geoclue"                  the desktop's location service (GeoClue over D-Bus)
inline constexpr const char* LOCATION_PROVIDER_SETTING = "GLOOMWARD_LOCATION_PROVIDER";
// Where the walker starts: "LAT,LON" in degrees, e.g. "48.8584,2.2945".
inline constexpr const char* LOCATION_START_SETTING = "GLOOMWARD_LOCATION_START";
// The walker's start when none is set: the Greenwich meridian at the Royal Observatory.
inline constexpr Location DEFAULT_START{51.4779, -0.0015};

// The provider the two settings name (nullptr or "": unset). A value that names no provider,
// a start that is no point, or a GPX file that cannot be replayed is logged as an error with
// what was expected, and the walker is used instead (from the default start when the start
// is what is wrong).
std::unique_ptr<LocationProvider> makeLocationProvider(const char* provider, const char* start);

// "LAT,LON" in degrees, both on the earth; nullopt otherwise.
std::optional<Location> parseLocation(std::string_view text);

}  // namespace platform
