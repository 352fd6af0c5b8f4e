#pragma once

#include <vector>

#include "platform/map/GroundBrush.h"

namespace platform {

// Cuts polygons with holes, convex or not, into triangles (GEOS's constrained Delaunay
// triangulation; a convex ring without holes is fanned directly). One per thread.
class Triangulator {
 public:
  Triangulator();
  ~Triangulator();
  Triangulator(const Triangulator&) = delete;
  Triangulator& operator=(const Triangulator&) = delete;

  // Appends the triangles of `outer` less `holes`; rings may or may not repeat their first
  // point at the end. A ring that crosses itself is mended first; one that cannot be is left out.
  void add(const std::vector<GroundPoint>& outer, const std::vector<std::vector<GroundPoint>>& holes,
           std::vector<GroundPoint>& triangles);

 private:
  void* context_;
};

}  // namespace platform
