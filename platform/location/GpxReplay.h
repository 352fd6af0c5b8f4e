#pragma once

#include <vector>

#include "platform/location/GpxTrack.h"
#include "platform/location/LocationProvider.h"

namespace platform {

// Walks a recorded track again at its recorded pace: the first point at the start, each
// later point when as much game time has passed as was recorded up to it, in a straight line
// between points; after the last point it begins again at the first. It reports every update.
class GpxReplay : public LocationProvider {
 public:
  // `track` holds at least one point, in time order (readGpxTrack).
  explicit GpxReplay(std::vector<TrackPoint> track) : track_(std::move(track)) {}

  // Where the replay is `elapsed` seconds after its start.
  Location positionAt(double elapsed) const;

 private:
  void advance(double seconds) override;

  std::vector<TrackPoint> track_;
  double elapsed_ = 0;  // seconds of game time since the replay started
};

}  // namespace platform
