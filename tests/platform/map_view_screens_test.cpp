/*
 * Runs the map view program as a separate process and judges the screenshots it leaves. Each
 * combination of ground and window shape gets a script that waits for the ground, then sets camera
 * and light and takes a picture four times. The test checks the exit code, loads the pictures, and
 * compares the day and night ones by numbers. The files stay in the output folder for a person to
 * look at.
 */
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

#include "Pictures.h"
#include "Process.h"

namespace {

using testsupport::Picture;

const std::filesystem::path OUT = std::filesystem::path(GLOOMWARD_TEST_OUTPUT) / "screenshots";

struct Ground {
  const char* name;
  const char* mapData;  // nullptr: the drawn ground
  const char* ready;    // the log line that says it is shown
};

struct Shape {
  const char* name;
  const char* size;
};

class MapViewScreens : public ::testing::TestWithParam<std::tuple<Ground, Shape>> {};

// Averages the three low bytes of each sampled pixel and leaves out the top one. Taking every
// fourth pixel of every fourth row is enough for a mean; the surface must hold at least one pixel.
double meanBrightness(const SDL_Surface& s) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < s.h; y += 4)
    for (int x = 0; x < s.w; x += 4, ++n) {
      std::uint32_t p = testsupport::pixel(s, x, y);
      sum += ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3.0;
    }
  return sum / n;
}

// Counts distinct pixel values on the same coarse grid, so the result is a lower bound for the
// whole picture.
std::size_t colours(const SDL_Surface& s) {
  std::set<std::uint32_t> seen;
  for (int y = 0; y < s.h; y += 4)
    for (int x = 0; x < s.w; x += 4) seen.insert(testsupport::pixel(s, x, y));
  return seen.size();
}

// Two yaws, the low and the high end of the zoom, day and night; the pictures are looked at.
TEST_P(MapViewScreens, theGroundMarkersAndLightShowInAWindow) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run";
  auto [ground, shape] = GetParam();
  std::filesystem::create_directories(OUT);
  std::string prefix = (OUT / (std::string("map-") + ground.name + "-" + shape.name + "-")).string();
  struct Shot {
    const char* name;
    const char* camera;
    int light;
  };
  // A light of 70 out of 255 leaves about 27 % of the brightness, well under the half that is
  // checked for the night picture.
  const Shot shots[] = {{"north-day", "0 30 37.25", 255},
                        {"turned-low-day", "135 17 26.2", 255},
                        {"turned-high-day", "-60 45 50", 255},
                        {"north-night", "0 30 37.25", 70}};
  testsupport::TempFolder folder("gloomward-map-screens");
  std::ofstream script(folder.path() / "shots.script");
  // The script waits for the ready line first; a picture taken sooner could show a map without its
  // ground.
  script << "expect-log " << ground.ready << "\n";
  for (const Shot& shot : shots)
    script << "map-camera " << shot.camera << "\nmap-light " << shot.light << "\nwait 0.2\nscreenshot " << prefix
           << shot.name << ".png\n";
  // Closed before the program starts, because text still in the stream's buffer would be missing
  // from the script it reads.
  script.close();
  // SDL's dummy audio and software renderer let the run do without a sound device or a graphics
  // card.
  std::map<std::string, std::string> env{{"GLOOMWARD_CONFIG_DIR", folder.path().string()},
                                         {"GLOOMWARD_LOCATION_PERMISSION", "granted"},
                                         {"SDL_AUDIODRIVER", "dummy"},
                                         {"SDL_RENDER_DRIVER", "software"}};
  if (ground.mapData) env["GLOOMWARD_MAP_DATA"] = std::string(MAP_FIXTURES) + "/" + ground.mapData;
  auto run = testsupport::runProcess(
      MAP_VIEW_SHOTS, {"--size", shape.size, "--script", (folder.path() / "shots.script").string()}, env);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  Picture day = testsupport::loadRgba(prefix + "north-day.png");
  Picture night = testsupport::loadRgba(prefix + "north-night.png");
  ASSERT_TRUE(day && night);
  EXPECT_GT(colours(*day), 40u) << "streets, fields, markers: not a flat colour";
  EXPECT_LT(meanBrightness(*night), meanBrightness(*day) * 0.5) << "night darkens the ground and the markers";
  // The turned views are only required to exist as readable pictures.
  for (const Shot& shot : shots) EXPECT_TRUE(testsupport::loadRgba(prefix + shot.name + ".png")) << shot.name;
}

// Names the cases like fixture_tall, whose first picture is map-fixture-tall-north-day.png.
INSTANTIATE_TEST_SUITE_P(
    GroundsAndShapes, MapViewScreens,
    ::testing::Combine(::testing::Values(Ground{"fixture", "greenwich.osm", "Map ready: OpenStreetMap greenwich.osm"},
                                         Ground{"drawn", nullptr, "Map ready: drawn ground"}),
                       ::testing::Values(Shape{"tall", "540x960"}, Shape{"wide", "1280x720"})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

}  // namespace
