#include <chrono>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "LoginRoad.h"

using testsupport::GameServer;

namespace {

int countLines(const std::string& output, const std::string& line) {
  std::istringstream lines(output);
  int n = 0;
  for (std::string l; std::getline(lines, l);) n += l == line;
  return n;
}

int countStarting(const std::string& output, const std::string& start) {
  std::istringstream lines(output);
  int n = 0;
  for (std::string l; std::getline(lines, l);) n += l.starts_with(start);
  return n;
}

// Markers shown (active children of the markers root) in each tree the script dumped.
std::vector<int> shownMarkersPerDump(const std::string& output) {
  std::vector<int> counts;
  std::istringstream lines(output);
  bool inMarkers = false;
  for (std::string l; std::getline(lines, l);) {
    if (l == "  monsters") {
      inMarkers = true;
      counts.push_back(0);
    } else if (inMarkers && l.starts_with("    ") && !l.starts_with("     ")) {
      if (l.find("[inactive]") == std::string::npos) ++counts.back();
    } else if (inMarkers && !l.starts_with("     ")) {
      inMarkers = false;
    }
  }
  return counts;
}

// The server decides what lives in a quadrant from its clock: the walk always meets the same
// monsters when that clock stands at one moment, the middle of a two-minute arrival window.
std::vector<std::string> serverClockAt(std::int64_t momentMs) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  return {"--clock-offset-ms", std::to_string(momentMs - now)};
}

// Steps of a walk: `n` moves of NORTH and EAST metres, a few seconds apart.
void walk(std::vector<std::string>& script, int n, int north, int east) {
  for (int i = 0; i < n; ++i) {
    script.push_back("location-move " + std::to_string(north) + " " + std::to_string(east));
    script.push_back("wait 3");
  }
}

// A player walks from the middle of a quadrant to the corner of four, away and back within a
// minute, against the real server: each of the four is asked for once (an update of one in
// which something expired meanwhile aside), markers appear, and coming back asks for nothing.
TEST(MapWalk, acrossAQuadrantCornerEachQuadrantIsAskedForOnce) {
  GameServer server(serverClockAt(1'767'268'860'000));  // 2026-01-01 12:01 UTC
  server.addAccount("walker@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Rambler", "human", "m"});
  Device device(server);
  std::vector<std::string> script = loginLines(device, "walker@example.com");
  script.push_back("expect-log Quadrant requested. id=51.48x-0.01");
  // From the middle of 51.48x-0.01 to the corner it shares with three others, 545 m south
  // and 340 m east.
  walk(script, 5, -109, 68);
  script.insert(script.end(), {"wait 16", "expect-hidden Canvas/lock", "dump-tree"});
  walk(script, 5, 109, -68);
  script.insert(script.end(), {"wait 16", "expect-log Quadrant disabled. id=51.47x0"});
  walk(script, 5, -109, 68);
  script.insert(script.end(), {"wait 16", "dump-tree"});

  auto run = device.launch(
      script, true, {{"GLOOMWARD_LOCATION_PERMISSION", "granted"}, {"GLOOMWARD_LOCATION_START", "51.4850,-0.0150"}});
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();
  EXPECT_EQ(run.output.find("HttpError"), std::string::npos) << run.output;
  for (const std::string id : {"51.48x-0.01", "51.47x-0.01", "51.48x0", "51.47x0"}) {
    EXPECT_EQ(countLines(run.output, "Quadrant requested. id=" + id), 1) << id;
    const int updates = countStarting(run.output, "Quadrant update requested. id=" + id + " ");
    EXPECT_EQ(server.requestCount("GET", "/quadrant/" + id), 1 + updates) << id << "\n" << server.output();
  }
  const auto shown = shownMarkersPerDump(run.output);
  ASSERT_EQ(shown.size(), 2u) << run.output;
  EXPECT_GT(shown[0], 0) << "markers at the corner";
  EXPECT_GT(shown[1], 0) << "markers again after coming back";
}

}  // namespace
