#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include "platform/map/MapProjection.h"
#include "platform/map/ShapeGround.h"

namespace platform {

// What the extract's shapes are drawn as, in drawing order: a later one lies on top.
enum class OsmLayer : int {
  Landuse,
  Commercial,
  Green,
  Wood,
  Water,
  Path,
  Track,
  Casing,
  Service,
  Minor,
  Tertiary,
  Secondary,
  Primary,
  Trunk,
  Rail,
  Building,
  BuildingEdge,
  Count
};
Paint osmPaint(OsmLayer layer);
inline constexpr engine::Color OSM_LAND{226, 219, 200, 255};

// Reads an OpenStreetMap extract (.osm, .osm.pbf, also compressed .osm.bz2 / .osm.gz) with
// libosmium: roads and paths by class, rivers and streams, railways, water, parks, woods and
// fields, land use and buildings, multipolygons assembled, placed by `projection`. Throws
// std::runtime_error saying what is wrong with the file when it cannot be read or holds
// nothing of these. Once `stop` turns true the reading gives up soon, throwing GroundLoadStopped.
std::unique_ptr<ShapeGround> readOsmGround(const std::filesystem::path& file, const MapProjection& projection,
                                           const std::atomic<bool>* stop = nullptr);

struct GroundLoadStopped {};

}  // namespace platform
