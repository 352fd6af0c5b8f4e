/*
 * Turns an OpenStreetMap extract into flat layers of triangles and lines in world coordinates. The
 * file is read twice: first for the relations that describe multipolygons, then for nodes, ways
 * and relations, with node places filled into each way before it is drawn. Streets, waterways and
 * rails arrive as ways; buildings, water and land arrive as areas put together by libosmium, and
 * both go to one handler. Tags alone choose the layer, and a load ends in a finished ground or an
 * exception.
 */
#include "platform/map/OsmGround.h"

#include <cstring>
#include <optional>
#include <osmium/area/assembler.hpp>
#include <osmium/area/multipolygon_manager.hpp>
#include <osmium/handler.hpp>
#include <osmium/handler/node_locations_for_ways.hpp>
#include <osmium/index/map/flex_mem.hpp>
#include <osmium/io/any_input.hpp>
#include <osmium/relations/relations_manager.hpp>
#include <osmium/visitor.hpp>
#include <stdexcept>
#include <string_view>

#include "platform/map/GroundShapes.h"
#include "platform/map/Triangulator.h"

namespace platform {
namespace {

constexpr int layer(OsmLayer l) { return static_cast<int>(l); }
constexpr int LANDUSE = layer(OsmLayer::Landuse), COMMERCIAL = layer(OsmLayer::Commercial),
              GREEN = layer(OsmLayer::Green), WOOD = layer(OsmLayer::Wood), WATER = layer(OsmLayer::Water),
              PATH = layer(OsmLayer::Path), TRACK = layer(OsmLayer::Track), CASING = layer(OsmLayer::Casing),
              SERVICE = layer(OsmLayer::Service), MINOR = layer(OsmLayer::Minor), TERTIARY = layer(OsmLayer::Tertiary),
              SECONDARY = layer(OsmLayer::Secondary), PRIMARY = layer(OsmLayer::Primary),
              TRUNK = layer(OsmLayer::Trunk), RAIL = layer(OsmLayer::Rail), BUILDING = layer(OsmLayer::Building),
              BUILDING_EDGE = layer(OsmLayer::BuildingEdge);

// A layer's number is its index in this list, so the enum has to count up from 0 without gaps,
// with Count last.
std::vector<Paint> paints() {
  std::vector<Paint> p;
  for (int i = 0; i < layer(OsmLayer::Count); ++i) p.push_back(osmPaint(static_cast<OsmLayer>(i)));
  return p;
}

// A missing tag comes as null and matches nothing; a value has to match whole, so
// "primary;secondary" is not "primary".
bool is(const char* value, std::initializer_list<std::string_view> any) {
  if (!value) return false;
  for (std::string_view v : any)
    if (v == value) return true;
  return false;
}

struct LineStyle {
  int layer;
  float width;  // world units
};

// Streets by class, widest for the busiest; paths narrow.
std::optional<LineStyle> highwayStyle(const char* highway) {
  if (is(highway, {"motorway", "trunk", "motorway_link", "trunk_link"})) return LineStyle{TRUNK, 4.2f};
  if (is(highway, {"primary", "primary_link"})) return LineStyle{PRIMARY, 3.6f};
  if (is(highway, {"secondary", "secondary_link"})) return LineStyle{SECONDARY, 3.2f};
  if (is(highway, {"tertiary", "tertiary_link"})) return LineStyle{TERTIARY, 2.8f};
  if (is(highway, {"residential", "unclassified", "living_street", "road", "pedestrian", "busway"}))
    return LineStyle{MINOR, 2.4f};
  if (is(highway, {"service"})) return LineStyle{SERVICE, 1.5f};
  if (is(highway, {"track"})) return LineStyle{TRACK, 1.0f};
  if (is(highway, {"footway", "path", "cycleway", "bridleway", "steps", "corridor"})) return LineStyle{PATH, 0.7f};
  return std::nullopt;
}

std::optional<float> waterwayWidth(const char* waterway) {
  if (is(waterway, {"river"})) return 5.0f;
  if (is(waterway, {"canal"})) return 3.5f;
  if (is(waterway, {"stream"})) return 1.2f;
  if (is(waterway, {"ditch", "drain"})) return 0.6f;
  return std::nullopt;
}

// The first match wins, so the order decides: natural=wood together with leisure=park gives WOOD,
// and building=no falls through to the other tags.
std::optional<int> areaLayer(const osmium::TagList& tags) {
  if (tags["building"] && !is(tags["building"], {"no"})) return BUILDING;
  const char* natural = tags["natural"];
  const char* landuse = tags["landuse"];
  const char* leisure = tags["leisure"];
  if (is(natural, {"water", "bay"}) || tags["water"] || is(tags["waterway"], {"riverbank", "dock"}) ||
      is(landuse, {"reservoir", "basin"}) || is(leisure, {"swimming_pool"}))
    return WATER;
  if (is(natural, {"wood", "scrub"}) || is(landuse, {"forest"})) return WOOD;
  if (is(leisure, {"park", "garden", "pitch", "playground", "golf_course", "common", "nature_reserve", "dog_park"}) ||
      is(landuse, {"grass", "meadow", "recreation_ground", "village_green", "cemetery", "allotments", "orchard",
                   "farmland", "vineyard", "greenfield"}) ||
      is(natural, {"grassland", "heath", "wetland"}) || is(tags["amenity"], {"grave_yard"}))
    return GREEN;
  if (is(landuse, {"commercial", "retail", "industrial"})) return COMMERCIAL;
  if (is(landuse, {"residential"}) || is(tags["amenity"], {"school", "university", "hospital", "parking"}))
    return LANDUSE;
  return std::nullopt;
}

// What the assembler is asked to make areas of.
osmium::TagsFilter areaTags() {
  // Starts by refusing everything, then admits these keys with whatever value; areaLayer() sorts
  // the values out. Each key areaLayer() reads has to be here, or an area tagged with that key
  // alone would not be assembled.
  osmium::TagsFilter filter{false};
  for (const char* key : {"building", "natural", "landuse", "leisure", "water", "waterway", "amenity"})
    filter.add_rule(true, osmium::TagMatcher{key});
  return filter;
}

// Keeps references, so the ground and the projection have to outlive it. One instance serves both
// the ways and the assembled areas, which gives them one count and one scratch buffer.
class GroundHandler : public osmium::handler::Handler {
 public:
  GroundHandler(ShapeGround& ground, const MapProjection& projection, const std::atomic<bool>* stop)
      : ground_(ground), projection_(projection), stop_(stop) {}

  void way(const osmium::Way& way) {
    checkStop();
    const osmium::TagList& tags = way.tags();
    // Marked as a surface, so it is left to area(), which draws it if its tags fit.
    if (is(tags["area"], {"yes"})) return;
    std::optional<LineStyle> style;
    if (auto road = highwayStyle(tags["highway"]))
      style = road;
    else if (auto width = waterwayWidth(tags["waterway"]))
      style = LineStyle{WATER, *width};
    bool rail = is(tags["railway"], {"rail", "light_rail", "narrow_gauge", "tram", "subway"});
    if (!style && !rail) return;
    if (is(tags["tunnel"], {"yes", "culvert"})) return;  // out of sight under the ground
    std::vector<GroundPoint> line = points(way.nodes());
    if (line.size() < 2) return;
    // A way that is both rail and street is drawn as rail. Rails are not counted as shapes, so an
    // extract of rails alone is refused as empty.
    if (rail) {
      ground_.addLine(RAIL, line);
      return;
    }
    triangles_.clear();
    appendRibbon(line, style->width, triangles_);
    ground_.addTriangles(style->layer, triangles_);
    // Streets get a darker edge beneath, so they read against pale land.
    if (style->layer >= SERVICE) {
      triangles_.clear();
      appendRibbon(line, style->width + 0.7f, triangles_);
      ground_.addTriangles(CASING, triangles_);
    }
    ++shapes_;
  }

  void area(const osmium::Area& area) {
    checkStop();
    std::optional<int> layer = areaLayer(area.tags());
    if (!layer) return;
    // An area may have several outer rings; each is cut into triangles with only its own holes.
    for (const osmium::OuterRing& outer : area.outer_rings()) {
      std::vector<GroundPoint> shell = points(outer);
      std::vector<std::vector<GroundPoint>> holes;
      for (const osmium::InnerRing& inner : area.inner_rings(outer)) holes.push_back(points(inner));
      triangles_.clear();
      triangulator_.add(shell, holes, triangles_);
      ground_.addTriangles(*layer, triangles_);
      // The edge follows the outer ring alone; courtyards get none.
      if (*layer == BUILDING) ground_.addLine(BUILDING_EDGE, shell);
    }
    ++shapes_;
  }

  long shapes() const { return shapes_; }

 private:
  // Asked before each way and area; throwing is the way out of libosmium's loop. Relaxed order is
  // enough, as the flag guards no other data. With a null flag the load cannot be stopped.
  void checkStop() const {
    if (stop_ && stop_->load(std::memory_order_relaxed)) throw GroundLoadStopped{};
  }

  template <class Nodes>
  std::vector<GroundPoint> points(const Nodes& nodes) const {
    std::vector<GroundPoint> out;
    out.reserve(nodes.size());
    for (const osmium::NodeRef& node : nodes) {
      const osmium::Location& at = node.location();
      // Its neighbours are then joined directly: with the middle of three nodes missing, the line
      // runs from the first to the third.
      if (!at.valid()) continue;  // a node the extract cut off
      double x = 0, z = 0;
      projection_.geoToWorld(at.lat(), at.lon(), x, z);
      out.push_back({static_cast<float>(x), static_cast<float>(z)});
    }
    return out;
  }

  ShapeGround& ground_;
  const MapProjection& projection_;
  Triangulator triangulator_;
  std::vector<GroundPoint> triangles_;
  long shapes_ = 0;
  const std::atomic<bool>* stop_;
};

}  // namespace

Paint osmPaint(OsmLayer layer) {
  // No default, so compilers that check enum switches can report a layer without a paint.
  switch (layer) {
    case OsmLayer::Landuse:
      return {{222, 216, 200, 255}};
    case OsmLayer::Commercial:
      return {{226, 208, 204, 255}};
    case OsmLayer::Green:
      return {{174, 210, 142, 255}};
    case OsmLayer::Wood:
      return {{128, 176, 106, 255}};
    case OsmLayer::Water:
      return {{120, 174, 222, 255}};
    case OsmLayer::Path:
      return {{205, 120, 96, 255}};
    case OsmLayer::Track:
      return {{176, 136, 84, 255}};
    case OsmLayer::Casing:
      return {{142, 132, 120, 255}};
    case OsmLayer::Service:
      return {{250, 248, 242, 255}};
    case OsmLayer::Minor:
      return {{254, 253, 248, 255}};
    case OsmLayer::Tertiary:
      return {{255, 248, 196, 255}};
    case OsmLayer::Secondary:
      return {{246, 222, 140, 255}};
    case OsmLayer::Primary:
      return {{240, 184, 112, 255}};
    case OsmLayer::Trunk:
      return {{226, 140, 104, 255}};
    case OsmLayer::Rail:
      // Only the two layers filled through addLine() give a second value.
      return {{112, 104, 104, 255}, 3};
    case OsmLayer::Building:
      return {{204, 188, 172, 255}};
    case OsmLayer::BuildingEdge:
      return {{160, 140, 122, 255}, 1.5f};
    case OsmLayer::Count:
      break;
  }
  return {};
}

std::unique_ptr<ShapeGround> readOsmGround(const std::filesystem::path& path, const MapProjection& projection,
                                           const std::atomic<bool>* stop) {
  if (!std::filesystem::is_regular_file(path))
    throw std::runtime_error("no such file (expected an OpenStreetMap extract, .osm or .osm.pbf)");
  auto ground = std::make_unique<ShapeGround>(paints(), OSM_LAND, "OpenStreetMap " + path.filename().string());
  long shapes = 0;
  try {
    osmium::io::File file{path.string()};
    osmium::area::Assembler::config_type config;
    osmium::area::MultipolygonManager<osmium::area::Assembler> multipolygons{config, areaTags()};
    // This first pass tells the manager which ways each multipolygon needs, before those ways
    // stream by in the second.
    osmium::relations::read_relations(file, multipolygons);

    using Index = osmium::index::map::FlexMem<osmium::unsigned_object_id_type, osmium::Location>;
    // Ways name their nodes by id, so each node's place is kept here; nodes have to come before
    // ways in the file.
    Index index;
    osmium::handler::NodeLocationsForWays<Index> locations{index};
    locations.ignore_errors();  // ways whose nodes lie outside the extract keep the nodes inside
    GroundHandler handler{*ground, projection, stop};
    osmium::io::Reader reader{
        file, osmium::osm_entity_bits::node | osmium::osm_entity_bits::way | osmium::osm_entity_bits::relation};
    // Handlers run from left to right for each object, so locations has to stand before the two
    // that read the ways' nodes. Finished areas come back in buffers and go to the handler's
    // area().
    osmium::apply(reader, locations, handler,
                  multipolygons.handler([&handler](osmium::memory::Buffer&& areas) { osmium::apply(areas, handler); }));
    // Closing by hand lets a late read error be thrown here; the destructor would swallow it.
    reader.close();
    shapes = handler.shapes();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("not a readable OpenStreetMap extract (.osm or .osm.pbf): ") + e.what());
  }
  if (shapes == 0) throw std::runtime_error("it holds no streets, water, parks or buildings");
  ground->finish();
  return ground;
}

}  // namespace platform
