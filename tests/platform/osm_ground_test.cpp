/*
 * Checks how a map extract becomes drawn ground by painting into a DrawRecorder and asking what
 * was recorded. The fixture tests read one extract, project it around the default start and
 * compare the colour at the camera's pivot with the paint of the expected layer. The loading tests
 * give loadGround damaged, absent or unnamed files, or a stop flag, and look at the ground and
 * problem text that come back. The last two build shapes by hand to check which pieces are drawn
 * and where their corners land on the screen.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <osmium/io/any_input.hpp>
#include <osmium/io/any_output.hpp>

#include "DrawRecorder.h"
#include "Process.h"
#include "platform/location/Location.h"
#include "platform/location/LocationSettings.h"
#include "platform/map/GroundLoader.h"
#include "platform/map/MapCamera.h"
#include "platform/map/OsmGround.h"
#include "platform/map/ShapeGround.h"

namespace {

using platform::OsmLayer;

const std::filesystem::path FIXTURE = std::filesystem::path(MAP_FIXTURES) / "greenwich.osm";

// The origin has to be the default start because the spots in the table are metres from that same
// place. Reading the extract and placing the camera must both use this projection, or the colours
// would be looked up beside the shapes.
platform::MapProjection aroundTheStart() {
  platform::MapProjection projection;
  projection.setOrigin(platform::DEFAULT_START.latitude, platform::DEFAULT_START.longitude);
  return projection;
}

// What the player sees straight below a camera looking steeply down at a place.
std::optional<engine::Color> seenAt(const platform::Ground& ground, const platform::MapProjection& projection,
                                    double north, double east) {
  // The metres become latitude and longitude first and world coordinates second, so a spot takes
  // the same route through the projection as a geographic point does.
  platform::Location at = platform::offsetByMetres(platform::DEFAULT_START, north, east);
  engine::Vec3 world = projection.geoToWorld(at.latitude, at.longitude);
  platform::MapCamera camera(world, 0, 30, 80, {0, 0, 1080, 1920});
  DrawRecorder recorder;
  // With white given to the brush, the recorded colours equal the ground's own paints, which the
  // tests compare exactly.
  platform::GroundBrush brush(recorder, camera, {255, 255, 255, 255});
  ground.draw(brush);
  return recorder.colourAt(camera.pivotScreen());
}

struct Spot {
  const char* name;
  double north, east;             // metres from the default start
  std::optional<OsmLayer> layer;  // nullopt: bare land
};

class FixtureSpots : public ::testing::TestWithParam<Spot> {};

TEST_P(FixtureSpots, showWhatTheExtractHasThere) {
  // Both objects are static, so the extract is parsed once for all the spots that run in one
  // process.
  static const platform::MapProjection projection = aroundTheStart();
  static const auto ground = platform::readOsmGround(FIXTURE, projection);
  auto seen = seenAt(*ground, projection, GetParam().north, GetParam().east);
  // Stops on an empty result, since the comparison below dereferences it.
  ASSERT_TRUE(seen);
  engine::Color expected = GetParam().layer ? platform::osmPaint(*GetParam().layer).color : platform::OSM_LAND;
  EXPECT_EQ(*seen, expected);
}

// North comes before east, and negative values mean south and west: {-200, 123} is 200 m south and
// 123 m east of the start. The two notches and the island check that concave outlines and holes
// are not filled in: the park's notch shows bare land, the building's notch the land use around
// it, and the island the park inside the pond.
INSTANTIATE_TEST_SUITE_P(
    Greenwich, FixtureSpots,
    ::testing::Values(Spot{"theStartIsOnAStreet", 0, -20, OsmLayer::Minor},
                      Spot{"aBusierStreet", -200, 123, OsmLayer::Secondary}, Spot{"aFootpath", 55, -55, OsmLayer::Path},
                      Spot{"thePark", 60, 40, OsmLayer::Green},
                      Spot{"theConcaveParksNotchIsNotPark", 200, 50, std::nullopt},
                      Spot{"aWood", 200, -150, OsmLayer::Wood}, Spot{"thePond", 66, -130, OsmLayer::Water},
                      Spot{"theIslandInThePondIsPark", 86, -100, OsmLayer::Green},
                      Spot{"theRiver", -243, -150, OsmLayer::Water}, Spot{"aHouse", -32, -132, OsmLayer::Building},
                      Spot{"theLShapedBuilding", -70, 50, OsmLayer::Building},
                      Spot{"theLShapedBuildingsNotch", -95, 85, OsmLayer::Landuse}),
    [](const auto& info) { return std::string(info.param.name); });

// The same extract as a PBF file reads into the same ground.
TEST(OsmGround, readsPbfAsXml) {
  testsupport::TempFolder folder{"gloomward-osm"};
  auto pbf = folder.path() / "greenwich.osm.pbf";
  {
    // The reader and the writer both choose their format from the file name's ending, so copying
    // the buffers is enough to convert XML to PBF.
    osmium::io::Reader reader{FIXTURE.string()};
    osmium::io::Writer writer{pbf.string()};
    while (osmium::memory::Buffer buffer = reader.read()) writer(std::move(buffer));
    // Closing flushes the file before it is read below, and reports a failed write as an
    // exception, which the destructor would swallow.
    writer.close();
    reader.close();
  }
  auto projection = aroundTheStart();
  auto fromXml = platform::readOsmGround(FIXTURE, projection);
  auto fromPbf = platform::readOsmGround(pbf, projection);
  // Guards the next comparison: two empty grounds would have equal counts too. Only the number of
  // triangles is compared, not their corners.
  EXPECT_GT(fromXml->triangleCount(), 100u);
  EXPECT_EQ(fromPbf->triangleCount(), fromXml->triangleCount());
}

struct BadFile {
  const char* name;
  const char* fileName;
  const char* content;  // nullptr: no file at all
  const char* says;
};

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, giveTheDrawnGroundAndSayWhatIsWrong) {
  testsupport::TempFolder folder{"gloomward-osm"};
  // The folder is new for each case, so a row without content names a path where nothing exists.
  auto path = folder.path() / GetParam().fileName;
  // The stream is a temporary that closes at the end of this statement, so the content is on disk
  // before loadGround opens it.
  if (GetParam().content) std::ofstream(path) << GetParam().content;
  platform::LoadedGround loaded = platform::loadGround(path, aroundTheStart());
  ASSERT_TRUE(loaded.ground);
  // A file that cannot be used still yields a ground to draw, with the reason in `problem`. The
  // text is searched for a fragment, so its other words may change.
  EXPECT_EQ(loaded.ground->describe(), "drawn ground");
  EXPECT_NE(loaded.problem.find(GetParam().says), std::string::npos) << loaded.problem;
}

// The last row is well-formed and readable but holds a lone node, so it gets a different message
// from the files that cannot be parsed.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    ::testing::Values(BadFile{"missing", "nowhere.osm", nullptr, "no such file"},
                      BadFile{"notXml", "broken.osm", "this is not a map", "not a readable OpenStreetMap extract"},
                      BadFile{"notPbf", "broken.osm.pbf", "\x01\x02garbage", "not a readable OpenStreetMap extract"},
                      BadFile{"unknownKind", "map.txt", "<osm/>", "not a readable OpenStreetMap extract"},
                      BadFile{"nothingToDraw", "empty.osm",
                              "<osm version=\"0.6\"><node id=\"1\" lat=\"51.4\" lon=\"0\"/></osm>",
                              "no streets, water, parks or buildings"}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag is already set when the load begins. Unlike a bad file, a stopped load returns no
// ground at all, so a caller that passes a flag must check for null.
TEST(GroundLoader, aLoadToldToStopGivesUpWithoutAGround) {
  std::atomic<bool> stop{true};
  platform::LoadedGround loaded = platform::loadGround(FIXTURE, aroundTheStart(), &stop);
  EXPECT_FALSE(loaded.ground);
}

TEST(GroundLoader, noFileNamedIsTheDrawnGroundWithoutAProblem) {
  platform::LoadedGround loaded = platform::loadGround({}, aroundTheStart());
  EXPECT_EQ(loaded.ground->describe(), "drawn ground");
  EXPECT_EQ(loaded.problem, "");
}

// Only what is near the camera is projected: a street two kilometres away is not drawn.
TEST(ShapeGround, drawsOnlyThePiecesNearTheCamera) {
  platform::ShapeGround ground({{{10, 20, 30, 255}}, {{200, 0, 0, 255}}}, {1, 2, 3, 255}, "test");
  std::vector<platform::GroundPoint> near{{-5, -5}, {5, -5}, {0, 5}};
  std::vector<platform::GroundPoint> far{{395, 0}, {405, 0}, {400, 10}};
  // The first argument picks the paint from the constructor's list: 0 gives {10, 20, 30} and 1
  // gives {200, 0, 0}. All triangles are added before finish, and finish comes before drawing.
  ground.addTriangles(0, near);
  ground.addTriangles(1, far);
  ground.finish();
  platform::MapCamera camera({0, 0, 0}, 0, 30, 40, {0, 0, 1080, 1920});
  DrawRecorder recorder;
  platform::GroundBrush brush(recorder, camera, {255, 255, 255, 255});
  ground.draw(brush);
  std::vector<engine::Color> drawn;
  for (auto& t : recorder.triangles) drawn.push_back(t.color);
  // Comparing the whole list also fixes the order: the land has to come first, or it would cover
  // the shape.
  EXPECT_EQ(drawn, (std::vector<engine::Color>{{1, 2, 3, 255}, {10, 20, 30, 255}})) << "the land, then the near shape";
}

// A field reaching under the camera is cut at the view, a little widened, before it is drawn:
// the corner cut at the near depth would otherwise lie millions of pixels away.
TEST(GroundBrush, keepsEveryCornerNearTheView) {
  const engine::Rect view{0, 0, 1080, 1920};
  platform::MapCamera camera({0, 0, 0}, 0, 17, 26.2f, view);
  DrawRecorder recorder;
  platform::GroundBrush brush(recorder, camera, {255, 255, 255, 255});
  const std::vector<platform::GroundPoint> field{{-5000, -5000}, {5000, -5000}, {0, 5000}};
  brush.triangles(field, {10, 20, 30, 255});
  // Without this check an empty recording would pass the loop below without testing a single
  // corner.
  ASSERT_FALSE(recorder.triangles.empty());
  // 1920 * 0.05 + 0.5 is 96.5 pixels, applied on all four sides, so x may run from -96.5 to 1176.5
  // and y from -96.5 to 2016.5.
  const float margin = 1920 * 0.05f + 0.5f;
  for (const auto& shape : recorder.triangles)
    for (const engine::Vec2& p : shape.points) {
      EXPECT_GE(p.x, view.x - margin);
      EXPECT_LE(p.x, view.x + view.w + margin);
      EXPECT_GE(p.y, view.y - margin);
      EXPECT_LE(p.y, view.y + view.h + margin);
    }
  EXPECT_EQ(recorder.colourAt(camera.pivotScreen()), (engine::Color{10, 20, 30, 255})) << "the part in view stays";
}

}  // namespace
