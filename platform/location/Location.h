#pragma once

namespace platform {

// A point on the earth, in degrees (WGS 84), as a location provider reports it.
struct Location {
  double latitude = 0;   // -90 south ... 90 north
  double longitude = 0;  // -180 west ... 180 east
};

// The point `north` and `east` metres away (negative: south, west), on a sphere, which is
// close enough for the few metres a frame moves.
Location offsetByMetres(Location from, double north, double east);

// Whether both coordinates are finite and within their ranges.
bool isOnEarth(Location at);

}  // namespace platform
