#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>

#include "LoginRoad.h"
#include "Pictures.h"
#include "Screenshots.h"

using testsupport::GameServer;

namespace {

const std::string SHOTS = "map";

// A time zone in which it is now `hour` o'clock (minutes as they are).
std::string zoneAtHour(int hour) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  int behind = (utc.tm_hour - hour + 24) % 24;  // POSIX zones count hours behind UTC
  if (behind > 12) behind -= 24;
  return "UTC" + std::string(behind >= 0 ? "+" : "") + std::to_string(behind);
}

// Mean brightness of the map between the top bar and the menu, 0 to 255.
double mapBrightness(const std::filesystem::path& file) {
  testsupport::Picture p = testsupport::loadRgba(file);
  if (!p) return -1;
  double sum = 0;
  int n = 0;
  for (int y = p->h * 2 / 10; y < p->h * 8 / 10; y += 4)
    for (int x = 0; x < p->w * 8 / 10; x += 4, ++n) {
      const std::uint32_t c = testsupport::pixel(*p, x, y);
      sum += ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3.0;
    }
  return sum / n;
}

// The home map in a real window: at noon on the fixture's streets in the phone's shape, turned,
// zoomed in (tilted) and out with the wheel and a pinch; at night on the drawn ground in a wide
// window, in English and in Portuguese. The night is darker than the noon.
TEST(MapScreens, dayAndNightTurnedTiltedAndZoomedOnStreetsAndDrawnGround) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws: run it under xvfb-run";
  GameServer server;
  server.addAccount("hero@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Aria", "elf", "f"});
  const std::string fixture = (std::filesystem::path(GLOOMWARD_SOURCE_DIR) / "tests/platform/data/greenwich.osm");
  {
    Device device(server);
    auto script = loginLines(device, "hero@example.com");
    script.push_back("wait 0.5");
    script.insert(script.end(),
                  {screenshotLine(SHOTS, "noon-streets"), "wheel Canvas/map -15", "wait 0.3",
                   screenshotLine(SHOTS, "noon-streets-zoomed-in"), "drag Canvas/map Canvas/sideMenu/btnConfig",
                   "wait 0.3", screenshotLine(SHOTS, "noon-streets-turned"), "pinch Canvas/map 100 500", "wait 0.3",
                   screenshotLine(SHOTS, "noon-streets-turned-pinched-out"), "tap Canvas/btnNorth", "wait 0.3",
                   screenshotLine(SHOTS, "noon-streets-north")});
    auto run = device.launch(script, false, {{"GLOOMWARD_LOCATION_PERMISSION", "granted"}, {"TZ", zoneAtHour(12)}},
                             false, {"--size", "540x960", "--map-data", fixture});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Map ready: OpenStreetMap greenwich.osm"), std::string::npos) << run.output;
  }
  {
    Device device(server);
    auto script = loginLines(device, "hero@example.com");
    script.push_back("wait 0.5");
    script.insert(
        script.end(),
        {screenshotLine(SHOTS, "night-drawn-wide"), "wheel Canvas/map 15", "drag Canvas/map Canvas/sideMenu/btnFriends",
         "wait 0.3", screenshotLine(SHOTS, "night-drawn-wide-turned-zoomed-out"), "tap Canvas/sideMenu/btnConfig",
         "tap Canvas/settings/panel/panelPT", "tap Canvas/settings/panel/btnClose", "expect-scene Splash",
         "expect-scene Home", "expect-hidden Canvas/panelLoadingScreen", "expect-hidden Canvas/lock",
         "expect-text Canvas/menu/btnBackpack/Text Mochila", "wait 0.5", screenshotLine(SHOTS, "night-drawn-wide-pt")});
    auto run = device.launch(script, false, {{"GLOOMWARD_LOCATION_PERMISSION", "granted"}, {"TZ", zoneAtHour(23)}},
                             false, {"--size", "1280x720"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Map ready: drawn ground"), std::string::npos) << run.output;
  }
  const double noon = mapBrightness(screenshotFolder(SHOTS) / "noon-streets.png");
  const double night = mapBrightness(screenshotFolder(SHOTS) / "night-drawn-wide.png");
  EXPECT_LT(night, noon * 0.5) << "night " << night << ", noon " << noon;
}

}  // namespace
