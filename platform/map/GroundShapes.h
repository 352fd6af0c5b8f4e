#pragma once

#include <span>
#include <vector>

#include "platform/map/GroundBrush.h"

namespace platform {

// Appends the triangles of a band `width` world units wide along `line`, its corners
// bevelled, so a street keeps its width on the ground as the camera tilts.
void appendRibbon(std::span<const GroundPoint> line, float width, std::vector<GroundPoint>& triangles);
// Appends a filled circle of `sides` sides.
void appendDisc(GroundPoint centre, float radius, int sides, std::vector<GroundPoint>& triangles);

}  // namespace platform
