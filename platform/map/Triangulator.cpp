/*
 * Turns polygon rings into triangles, appended to the caller's list as three points each.
 * Triangulator::add fans a convex ring without holes by itself; other shapes become a GEOS
 * polygon, which is mended if invalid, triangulated and read back by collectTriangles. The GEOS
 * context lives as long as the Triangulator and is passed to each GEOS call in between.
 */
#include "platform/map/Triangulator.h"

#include <geos_c.h>

namespace platform {
namespace {

GEOSContextHandle_t handle(void* context) { return static_cast<GEOSContextHandle_t>(context); }

// Without the closing repeat of the first point.
std::size_t openSize(const std::vector<GroundPoint>& ring) {
  std::size_t n = ring.size();
  if (n > 1 && ring.front().x == ring.back().x && ring.front().z == ring.back().z) --n;
  return n;
}

bool isConvex(const std::vector<GroundPoint>& ring) {
  std::size_t n = openSize(ring);
  if (n < 3) return false;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    GroundPoint a = ring[i], b = ring[(i + 1) % n], c = ring[(i + 2) % n];
    float cross = (b.x - a.x) * (c.z - b.z) - (b.z - a.z) * (c.x - b.x);
    // A corner on a straight edge has no turn and is skipped; a ring with no turn at all counts as
    // not convex and goes to GEOS.
    if (cross == 0) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

GEOSGeometry* makeRing(GEOSContextHandle_t h, const std::vector<GroundPoint>& ring) {
  std::size_t n = openSize(ring);
  if (n < 3) return nullptr;
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(n + 1), 2);
  // Runs up to and including n, so the first point closes the ring as GEOS requires: 4 corners
  // give 5 coordinates.
  for (std::size_t i = 0; i <= n; ++i) {
    const GroundPoint& p = ring[i % n];
    GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), p.x, p.z);
  }
  // The ring takes over the sequence, so it isn't freed here.
  return GEOSGeom_createLinearRing_r(h, seq);
}

void collectTriangles(GEOSContextHandle_t h, const GEOSGeometry* triangulation, std::vector<GroundPoint>& out) {
  int count = GEOSGetNumGeometries_r(h, triangulation);
  for (int i = 0; i < count; ++i) {
    const GEOSGeometry* triangle = GEOSGetGeometryN_r(h, triangulation, i);
    const GEOSGeometry* ring = GEOSGetExteriorRing_r(h, triangle);
    if (!ring) continue;
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(h, ring);
    unsigned size = 0;
    GEOSCoordSeq_getSize_r(h, seq, &size);
    if (size < 3) continue;
    // A triangle's ring repeats its first point as a fourth, so three are enough.
    for (unsigned k = 0; k < 3; ++k) {
      double x = 0, z = 0;
      GEOSCoordSeq_getXY_r(h, seq, k, &x, &z);
      out.push_back({static_cast<float>(x), static_cast<float>(z)});
    }
  }
}

}  // namespace

Triangulator::Triangulator() : context_(GEOS_init_r()) {}

Triangulator::~Triangulator() { GEOS_finish_r(handle(context_)); }

void Triangulator::add(const std::vector<GroundPoint>& outer, const std::vector<std::vector<GroundPoint>>& holes,
                       std::vector<GroundPoint>& triangles) {
  if (holes.empty() && isConvex(outer)) {
    std::size_t n = openSize(outer);
    // Five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (std::size_t i = 1; i + 1 < n; ++i) triangles.insert(triangles.end(), {outer[0], outer[i], outer[i + 1]});
    return;
  }
  GEOSContextHandle_t h = handle(context_);
  GEOSGeometry* shell = makeRing(h, outer);
  if (!shell) return;
  std::vector<GEOSGeometry*> inner;
  for (const auto& hole : holes)
    if (GEOSGeometry* ring = makeRing(h, hole)) inner.push_back(ring);
  // The polygon takes ownership of the shell and the holes, so from here on only the polygon is
  // destroyed.
  GEOSGeometry* polygon = GEOSGeom_createPolygon_r(h, shell, inner.data(), static_cast<unsigned>(inner.size()));
  if (!polygon) return;
  if (GEOSisValid_r(h, polygon) != 1) {
    // GEOSMakeValid_r returns a new geometry and leaves the old one to be destroyed here.
    GEOSGeometry* mended = GEOSMakeValid_r(h, polygon);
    GEOSGeom_destroy_r(h, polygon);
    polygon = mended;
    if (!polygon) return;
  }
  if (GEOSGeometry* triangulation = GEOSConstrainedDelaunayTriangulation_r(h, polygon)) {
    collectTriangles(h, triangulation, triangles);
    GEOSGeom_destroy_r(h, triangulation);
  }
  GEOSGeom_destroy_r(h, polygon);
}

}  // namespace platform
