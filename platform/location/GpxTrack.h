#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/location/Location.h"

namespace platform {

// A recorded point of a GPX track (<trkpt lat=".." lon=".."><time>..</time></trkpt>).
struct TrackPoint {
  Location at;
  double time = 0;  // seconds since the Unix epoch, UTC
};

// The track points of a GPX document, in file order, all segments and tracks joined. Throws
// std::runtime_error naming what is wrong (not XML, no point, a point without a valid
// position or ISO 8601 time, times going backwards), since a replay needs them all.
std::vector<TrackPoint> parseGpxTrack(std::string_view text);
// The same for a file; also throws when the file cannot be read.
std::vector<TrackPoint> readGpxTrack(const std::filesystem::path& file);

}  // namespace platform
