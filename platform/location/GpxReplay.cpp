/*
 * Turns elapsed game time into a position by wrapping it into the track's time span and
 * interpolating between the two points around it.
 */
#include "platform/location/GpxReplay.h"

#include <algorithm>
#include <cmath>

namespace platform {

Location GpxReplay::positionAt(double elapsed) const {
  const double start = track_.front().time;
  const double duration = track_.back().time - start;
  // A single point, or equal times, stands still; fmod must not get 0.
  if (duration <= 0) return track_.front().at;
  // On a track from 100 to 160, 75 s elapsed gives 100 + 15 = 115; between points at 110 and 130
  // that makes f 0.25.
  const double t = start + std::fmod(std::max(elapsed, 0.0), duration);
  auto after = std::upper_bound(track_.begin(), track_.end(), t,
                                [](double time, const TrackPoint& point) { return time < point.time; });
  if (after == track_.begin()) return after->at;
  auto before = std::prev(after);
  if (after == track_.end() || after->time == before->time) return before->at;
  const double f = (t - before->time) / (after->time - before->time);
  return {before->at.latitude + f * (after->at.latitude - before->at.latitude),
          before->at.longitude + f * (after->at.longitude - before->at.longitude)};
}

void GpxReplay::advance(double seconds) {
  elapsed_ += std::max(seconds, 0.0);
  report(positionAt(elapsed_));
}

}  // namespace platform
