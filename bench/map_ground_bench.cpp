// The map's ground at city size: loading an extract of hundreds of thousands of nodes (a street
// grid, tens of thousands of buildings, parks, woods and a river with its banks), and drawing
// one frame of it into a painter that records, with the camera at the low and the high end of
// its zoom; then a whole engine frame of the map view over it with 60 markers, draw lists
// built. The extract is written at start, as a .osm.pbf file in a temporary folder.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <osmium/builder/attr.hpp>
#include <osmium/io/any_output.hpp>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Widgets.h"
#include "platform/LocationPermissionService.h"
#include "platform/PreferenceStore.h"
#include "platform/location/Location.h"
#include "platform/location/LocationSettings.h"
#include "platform/location/SimulatedWalker.h"
#include "platform/map/DrawnGround.h"
#include "platform/map/GroundBrush.h"
#include "platform/map/MapCamera.h"
#include "platform/map/MapView.h"
#include "platform/map/OsmGround.h"
#include "platform/map/WorldSprite.h"

namespace {

using namespace osmium::builder::attr;

// The city is 7 km on a side. With BLOCK at 90 this gives 78 streets in each direction and 77 by
// 77 blocks between them.
constexpr double HALF_SIDE = 3500;  // metres from the centre to the city's edge
constexpr double BLOCK = 90;        // metres between streets
constexpr double RIVER_HALF_WIDTH = 28;

// The river's centre line: north of the centre by this many metres at `east`.
double riverNorth(double east) { return 400 * std::sin(east / 900) + 150 * std::sin(east / 260); }

// Collects the extract in three buffers, for nodes, ways and relations, and hands them to the
// writer at the end. Ways can thus be made in between nodes while the file still holds all nodes
// first, then ways, then relations, the usual order of an OSM file.
class CityWriter {
 public:
  explicit CityWriter(const std::filesystem::path& file) : writer_(file.string(), osmium::io::overwrite::allow) {}

  // To be called once: it ends by closing the writer. The block number runs from south to north
  // within a column of blocks and goes on into the next column, and fillBlock picks what stands on
  // the block from it.
  void write() {
    for (double east = -HALF_SIDE; east <= HALF_SIDE; east += BLOCK) street(east, true);
    for (double north = -HALF_SIDE; north <= HALF_SIDE; north += BLOCK) street(north, false);
    int block = 0;
    for (double east = -HALF_SIDE; east + BLOCK <= HALF_SIDE; east += BLOCK)
      for (double north = -HALF_SIDE; north + BLOCK <= HALF_SIDE; north += BLOCK) fillBlock(north, east, block++);
    river();
    flush(nodes_);
    flush(ways_);
    flush(relations_);
    // Closing here lets a write error come out as an exception; the writer's destructor would
    // swallow it.
    writer_.close();
  }

  // Ids are handed out one by one from 1, so the next id less one is the number made.
  long nodeCount() const { return nextNode_ - 1; }
  long wayCount() const { return nextWay_ - 1; }

 private:
  // Places a node by metres from the start position and returns its id. A way refers to its nodes
  // by these ids, so the nodes have to be made before the way.
  osmium::object_id_type node(double north, double east) {
    platform::Location at = platform::offsetByMetres(platform::DEFAULT_START, north, east);
    // Osmium takes the longitude first, the reverse of the north, east order used in this class.
    osmium::builder::add_node(nodes_, _id(nextNode_), _version(1), _location(at.longitude, at.latitude));
    return nextNode_++;
  }

  osmium::object_id_type way(const std::vector<osmium::object_id_type>& ids,
                             std::initializer_list<std::pair<const char*, const char*>> tags) {
    osmium::builder::add_way(ways_, _id(nextWay_), _version(1), _nodes(ids), _tags(tags));
    return nextWay_++;
  }

  // A street across the whole city, its nodes every 15 m with a slight wobble.
  void street(double at, bool northSouth) {
    // Rounds because `at` is a sum of steps. The street at -3500 has index 0 and is primary, the
    // one at -3140 has index 4 and is secondary, and the one at -2780 has index 8 and is primary
    // again.
    long index = std::lround((at + HALF_SIDE) / BLOCK);
    const char* kind = index % 8 == 0 ? "primary" : index % 4 == 0 ? "secondary" : "residential";
    std::vector<osmium::object_id_type> ids;
    for (double along = -HALF_SIDE; along <= HALF_SIDE; along += 15) {
      // At most 2 m to either side. Adding `at` shifts the wave, so neighbouring streets don't
      // bend in step.
      double wobble = 2 * std::sin(along / 37 + at);
      ids.push_back(northSouth ? node(along, at + wobble) : node(at + wobble, along));
    }
    way(ids, {{"highway", kind}});
  }

  // Makes a closed way from corners given as north, east pairs. The list must not be empty, since
  // the first corner is used again to close it.
  void ring(std::vector<std::pair<double, double>> corners,
            std::initializer_list<std::pair<const char*, const char*>> tags) {
    std::vector<osmium::object_id_type> ids;
    for (auto [n, e] : corners) ids.push_back(node(n, e));
    // Repeats the id of the first node and makes no second node at the same place: equal first and
    // last ids are what mark a way as closed.
    ids.push_back(ids.front());
    way(ids, tags);
  }

  void fillBlock(double north, double east, int block) {
    // Leaves 10 m free on every side for the streets, so a block of 90 m has a plot of 70 m.
    double n0 = north + 10, e0 = east + 10, side = BLOCK - 20;
    // Leaves the block empty if its middle is less than 73 m (28 + 45) north or south of the
    // river's centre line. The caller has already counted the block, so the numbers of later
    // blocks don't shift.
    if (std::abs(north + BLOCK / 2 - riverNorth(east + BLOCK / 2)) < RIVER_HALF_WIDTH + BLOCK / 2) return;
    if (block % 13 == 0) {
      ring({{n0, e0}, {n0 + side, e0}, {n0 + side, e0 + side}, {n0, e0 + side}}, {{"leisure", "park"}});
      std::vector<osmium::object_id_type> path{node(n0 + 5, e0 + 5), node(n0 + side / 2, e0 + side / 3),
                                               node(n0 + side - 5, e0 + side - 5)};
      way(path, {{"highway", "footway"}});
      return;
    }
    // Parks are tested first, so a block number divisible by both, such as 377, is a park and not
    // a wood.
    if (block % 29 == 0) {
      // The corners are moved by different amounts, so the wood is not a rectangle.
      ring({{n0, e0}, {n0 + side, e0 + 8}, {n0 + side - 6, e0 + side}, {n0 + 4, e0 + side - 10}},
           {{"natural", "wood"}});
      return;
    }
    // Two rows of five houses; every fifth an L, which needs a real triangulation.
    for (int row = 0; row < 2; ++row)
      for (int k = 0; k < 5; ++k) {
        // With a plot of 70 m a house is 11 m wide and 29 m deep, in steps of 14 m and 35 m. The
        // last one ends 69 m east and 66 m north of the plot's corner, so all ten stay inside it.
        double bn = n0 + 2 + row * (side / 2), be = e0 + 2 + k * (side / 5), w = side / 5 - 3, d = side / 2 - 6;
        // row * 5 has no effect modulo 5, so both rows have their L at the same k, one per row. In
        // block 1 that is k = 4.
        if ((block + row * 5 + k) % 5 == 0)
          ring({{bn, be},
                {bn + d, be},
                {bn + d, be + w / 2},
                {bn + d / 2, be + w / 2},
                {bn + d / 2, be + w},
                {bn, be + w}},
               {{"building", "yes"}});
        else
          ring({{bn, be}, {bn + d, be}, {bn + d, be + w}, {bn, be + w}}, {{"building", "house"}});
      }
  }

  // The river as a line, and its water as a multipolygon of its two banks with an island.
  void river() {
    std::vector<osmium::object_id_type> centre, bank;
    for (double e = -HALF_SIDE; e <= HALF_SIDE; e += 10) centre.push_back(node(riverNorth(e), e));
    way(centre, {{"waterway", "river"}});
    // The ring runs east along the northern bank and back west along the southern one, so the two
    // halves join at the ends without crossing. The width is measured due north, not at right
    // angles to the current.
    for (double e = -HALF_SIDE; e <= HALF_SIDE; e += 10) bank.push_back(node(riverNorth(e) + RIVER_HALF_WIDTH, e));
    for (double e = HALF_SIDE; e >= -HALF_SIDE; e -= 10) bank.push_back(node(riverNorth(e) - RIVER_HALF_WIDTH, e));
    bank.push_back(bank.front());
    // The bank carries no tags of its own; the relation below says that the area is water.
    auto outer = way(bank, {});
    double n = riverNorth(0);
    std::vector<osmium::object_id_type> island{node(n - 8, -60), node(n + 8, -60), node(n + 10, 60), node(n - 9, 70)};
    island.push_back(island.front());
    auto inner = way(island, {});
    // The roles tell the reader which ring bounds the water and which one is cut out of it.
    osmium::builder::add_relation(relations_, _id(1), _version(1), _member(osmium::item_type::way, outer, "outer"),
                                  _member(osmium::item_type::way, inner, "inner"),
                                  _tags({{"type", "multipolygon"}, {"natural", "water"}}));
  }

  // The writer takes over the buffer's memory, so the member gets a new, empty buffer to remain
  // usable.
  void flush(osmium::memory::Buffer& buffer) {
    writer_(std::move(buffer));
    buffer = osmium::memory::Buffer{1 << 20, osmium::memory::Buffer::auto_grow::yes};
  }

  osmium::io::Writer writer_;
  // The sizes are starting sizes in bytes; auto_grow lets a buffer grow when the city needs more.
  osmium::memory::Buffer nodes_{1 << 20, osmium::memory::Buffer::auto_grow::yes};
  osmium::memory::Buffer ways_{1 << 20, osmium::memory::Buffer::auto_grow::yes};
  osmium::memory::Buffer relations_{1 << 16, osmium::memory::Buffer::auto_grow::yes};
  osmium::object_id_type nextNode_ = 1;
  osmium::object_id_type nextWay_ = 1;
};

// Owns the extract on disk: the constructor writes it and the destructor deletes it. The node and
// way counts are kept for the counters of the load benchmark.
struct City {
  // The name is the same on every run, which is why the writer is allowed to overwrite a file that
  // is already there.
  std::filesystem::path file = std::filesystem::temp_directory_path() / "gloomward-bench-city.osm.pbf";
  long nodes = 0, ways = 0;
  platform::MapProjection projection;
  City() {
    CityWriter writer(file);
    writer.write();
    nodes = writer.nodeCount();
    ways = writer.wayCount();
    // The same point that node() measures from, so the middle of the city falls on the
    // projection's origin.
    projection.setOrigin(platform::DEFAULT_START.latitude, platform::DEFAULT_START.longitude);
  }
  ~City() { std::filesystem::remove(file); }
};

// The first call writes the extract and later calls share it. The file is deleted when the process
// ends normally.
City& city() {
  static City c;
  return c;
}

// Keeps every vertex drawn, as a draw list would.
struct RecordingPainter : engine::Painter {
  // Grows by the points handed to the painter, not by what a GPU would get: a rectangle counts as
  // one point, and a line as its own points without its width.
  std::vector<engine::Vec2> vertices;
  void fillRect(const engine::Rect& r, engine::Color, float) override { vertices.push_back({r.x, r.y}); }
  void fillGradient(const engine::Rect&, engine::Color, engine::Color) override {}
  void strokeRect(const engine::Rect&, engine::Color, float, float) override {}
  void picture(const engine::Rect&, std::string_view, engine::Color, engine::Rect) override {}
  void text(const engine::Rect&, const std::vector<engine::TextRun>&, const engine::TextStyle&) override {}
  void polyline(std::span<const engine::Vec2> points, engine::Color, float, bool) override {
    vertices.insert(vertices.end(), points.begin(), points.end());
  }
  void fillTriangles(std::span<const engine::Vec2> points, engine::Color) override {
    vertices.insert(vertices.end(), points.begin(), points.end());
  }
  void pushClip(const engine::Rect&) override {}
  void popClip() override {}
};

void BM_LoadCityExtract(benchmark::State& state) {
  // Fetched before the loop, so that writing the extract is not part of the load time.
  City& c = city();
  std::size_t triangles = 0;
  for (auto _ : state) {
    // The ground is local to the loop body, so the time also includes freeing it.
    auto ground = platform::readOsmGround(c.file, c.projection);
    triangles = ground->triangleCount();
    benchmark::DoNotOptimize(ground);
  }
  state.counters["nodes"] = static_cast<double>(c.nodes);
  state.counters["ways"] = static_cast<double>(c.ways);
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(c.file)) / 1e6;
}

// One frame of ground as the camera turns: range(0) 0 is the low end of the zoom, 1 the high.
void drawFrames(benchmark::State& state, const platform::Ground& ground) {
  bool high = state.range(0) == 1;
  // Both ends of the zoom as height and pitch; the map view benchmark below sets its camera to the
  // same pairs.
  float height = high ? 45 : 17, pitch = high ? 50 : 26.2f;
  RecordingPainter painter;
  float yaw = 0;
  std::size_t vertices = 0;
  for (auto _ : state) {
    // Clearing keeps the vector's memory, so later frames seldom pay for it to grow.
    painter.vertices.clear();
    // Every frame looks in a new direction, so the time is a mean over many views and not that of
    // one lucky angle.
    yaw += 7;
    platform::MapCamera camera({120, 0, -80}, yaw, height, pitch, {0, 0, 1080, 1920});
    platform::GroundBrush brush(painter, camera, {255, 255, 255, 255});
    ground.draw(brush);
    // Overwritten in every frame, so the counter shows the last direction drawn and not a mean.
    vertices = painter.vertices.size();
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}

void BM_DrawCityGround(benchmark::State& state) {
  // Static because the library may call this function several times, for both zooms and while it
  // looks for an iteration count. The extract is read once, before the timed loop.
  static const auto ground = platform::readOsmGround(city().file, city().projection);
  drawFrames(state, *ground);
}

void BM_DrawDrawnGround(benchmark::State& state) {
  static const platform::DrawnGround ground;
  drawFrames(state, ground);
}

// The map view in an engine over the city, 60 markers with names and rings around the player.
void BM_MapViewFrameOverTheCity(benchmark::State& state) {
  engine::Log::setEcho(false);
  auto folder = std::filesystem::temp_directory_path() / "gloomward-bench-map";
  std::filesystem::create_directories(folder);
  // These services are shared by the whole process, so they are set before the engine and its map
  // view exist.
  platform::PreferenceStore::setCurrent(std::make_unique<platform::PreferenceStore>(folder / "preferences.json"));
  platform::LocationPermissionService::setCurrent(
      std::make_unique<platform::LocationPermissionService>(platform::LocationPermissionService::Start::Granted));
  platform::LocationProvider::setCurrent(std::make_unique<platform::SimulatedWalker>(platform::DEFAULT_START));
  engine::Engine engine;
  engine::Renderer renderer;
  platform::MapView* view = nullptr;
  engine::GameObject* pivot = nullptr;
  // The builder fills `view` and `pivot` through references. Both stay null until the scene is
  // built, which is why the wait below tests `view` first.
  engine.scenes().registerScene("Map", [&](engine::Scene& scene) {
    engine::GameObject& map = engine::createCanvas(scene).addChild("map");
    map.rect() = engine::RectTransform::view();
    view = &map.addComponent<platform::MapView>();
    view->mapData = city().file;
    view->gridDegrees = 0.005f;
    // The camera hangs under the pivot, so turning the pivot swings the camera with it.
    pivot = &scene.createRoot("pivot");
    engine::GameObject& camera = pivot->addChild("camera");
    bool high = state.range(0) == 1;
    camera.transform().localPosition.y = high ? 45 : 17;
    camera.transform().localEulerAngles.x = high ? 50 : 26.2f;
    engine::GameObject& markers = scene.createRoot("monsters");
    for (int i = 0; i < 60; ++i) {
      engine::GameObject& marker = markers.addChild("m" + std::to_string(i));
      // Eight markers to a row, 9 units apart: x runs from -32 to 31 and z from -30 to 33. Marker
      // 59 stands at x = -5, z = 33, in a last row of four.
      marker.transform().localPosition = {static_cast<float>((i % 8) * 9 - 32), 0,
                                          static_cast<float>((i / 8) * 9 - 30)};
      auto& sprite = marker.addComponent<platform::WorldSprite>();
      sprite.picture = "monster-imgs/pvp_orc_m";
      sprite.size = 5;
      sprite.label = "Orc Brute";
      sprite.ringRadius = 2.6f;
      sprite.ringColor = {65, 154, 21, 85};
    }
    view->cameraPivot = pivot;
    view->camera = &camera;
    view->markersRoot = &markers;
  });
  engine.scenes().load("Map", engine::LoadMode::Single);
  // Runs frames and location updates until the view is ready. The sleep lets real time pass
  // between them, and 2,000 rounds bound the wait, which can still last 4 seconds or more.
  for (int i = 0; i < 2000 && !(view && view->isReady()); ++i) {
    engine.frame(1.0 / 60);
    platform::LocationProvider::current().update(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // There is no return here: after the error the timed loop runs no iterations, and the clean-up
  // at the end still takes place.
  if (!view || !view->isReady()) state.SkipWithError("the map view did not become ready");
  for (auto _ : state) {
    // Turns the view in every frame, so that no two frames in a row are the same.
    pivot->transform().localEulerAngles.y += 3;
    engine.frame(1.0 / 60);
    renderer.build(engine, 1.0f / 60);
    benchmark::DoNotOptimize(renderer.vertexCount());
  }
  state.counters["vertices"] = renderer.vertexCount();
  // The services are reset first and the folder goes last, because the preference store was given
  // a path inside it.
  platform::LocationProvider::setCurrent(nullptr);
  platform::LocationPermissionService::setCurrent(nullptr);
  platform::PreferenceStore::setCurrent(nullptr);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_MapViewFrameOverTheCity)->ArgName("high")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// A fixed count, so the library doesn't repeat this long load to find one for itself.
BENCHMARK(BM_LoadCityExtract)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DrawCityGround)->ArgName("high")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDrawnGround)->ArgName("high")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
