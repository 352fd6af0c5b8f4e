/*
 * Checks how the location settings turn into a provider and how script commands then steer it. The
 * table test puts the settings into the environment, asks for the current provider, and compares
 * its type and whether anything was logged. The other tests record what a provider reports while
 * updates or frames drive it, and compare those reports with the places asked for. The environment
 * has to be ready before the current provider is first asked for, since the choice follows from
 * it.
 */
#include <fstream>

#include "LocationWorld.h"
#include "ScopedEnvironment.h"
#include "engine/app/ScriptPlayer.h"
#include "platform/location/GeoClueProvider.h"
#include "platform/location/GpsdProvider.h"
#include "platform/location/GpxReplay.h"
#include "platform/location/LocationDriver.h"
#include "platform/location/LocationSettings.h"
#include "platform/location/SimulatedWalker.h"

namespace {

using platform::Location;
using platform::LocationProvider;

enum class Kind { Walker, Gpx, Gpsd, GeoClue };

// Tries the concrete types one after another. Walker is the fallback, so a provider of some
// further type fails the expectation here and is still returned as Walker.
Kind kindOf(LocationProvider& provider) {
  if (dynamic_cast<platform::GpxReplay*>(&provider)) return Kind::Gpx;
  if (dynamic_cast<platform::GpsdProvider*>(&provider)) return Kind::Gpsd;
  if (dynamic_cast<platform::GeoClueProvider*>(&provider)) return Kind::GeoClue;
  EXPECT_NE(dynamic_cast<platform::SimulatedWalker*>(&provider), nullptr);
  return Kind::Walker;
}

struct Choice {
  const char* name;
  const char* provider;  // the setting; nullptr: unset
  const char* start;
  Kind kind;
  bool errorLogged;
};

class LocationSetting : public LocationWorld, public ::testing::WithParamInterface<Choice> {
 protected:
  // Writes a track of a single point into the fixture's folder and returns the setting that names
  // it. The stream is a temporary, closed at the end of its statement, so the file is complete
  // before a provider opens it.
  std::string gpxFile() {
    auto file = folder.path() / "walk.gpx";
    std::ofstream(file) << R"(<gpx><trk><trkseg><trkpt lat="50" lon="8"><time>2024-05-01T10:00:00Z</time></trkpt>)"
                           R"(</trkseg></trk></gpx>)";
    return "gpx:" + file.string();
  }
};

TEST_P(LocationSetting, choosesTheProviderItNames) {
  const Choice& choice = GetParam();
  std::string provider = choice.provider ? choice.provider : "";
  // The bare "gpx:" in the table stands for a file whose path is known only at run time. The row
  // with a missing file has a path after the colon and passes unchanged.
  if (provider == "gpx:") provider = gpxFile();
  ScopedEnvironment environment;
  // Both variables are either set or unset for each row, so values from the shell that runs the
  // tests cannot decide the outcome.
  if (choice.provider)
    environment.set(platform::LOCATION_PROVIDER_SETTING, provider);
  else
    environment.unset(platform::LOCATION_PROVIDER_SETTING);
  if (choice.start)
    environment.set(platform::LOCATION_START_SETTING, choice.start);
  else
    environment.unset(platform::LOCATION_START_SETTING);
  LocationProvider& chosen = LocationProvider::current();
  EXPECT_EQ(kindOf(chosen), choice.kind);
  // Any log line counts, so a row with false also demands that choosing stays silent.
  EXPECT_EQ(!logLines.empty(), choice.errorLogged);
}

INSTANTIATE_TEST_SUITE_P(Values, LocationSetting,
                         ::testing::Values(Choice{"unset", nullptr, nullptr, Kind::Walker, false},
                                           Choice{"walker", "walker", "48.8584,2.2945", Kind::Walker, false},
                                           Choice{"gpx", "gpx:", nullptr, Kind::Gpx, false},
                                           Choice{"gpxMissing", "gpx:/nonexistent/walk.gpx", nullptr, Kind::Walker,
                                                  true},
                                           Choice{"gpsd", "gpsd", nullptr, Kind::Gpsd, false},
                                           Choice{"gpsdAt", "gpsd:192.0.2.1:2948", nullptr, Kind::Gpsd, false},
                                           Choice{"geoclue", "geoclue", nullptr, Kind::GeoClue, false},
                                           Choice{"unknown", "satellite", nullptr, Kind::Walker, true},
                                           Choice{"startNoPoint", "walker", "north", Kind::Walker, true},
                                           Choice{"startOffEarth", "walker", "95,0", Kind::Walker, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocationWorld, theWalkerStartsWhereTheSettingSays) {
  struct Start {
    const char* setting;
    Location expected;
  };
  // A space after the comma is accepted. An empty setting and one with three numbers both give the
  // default start.
  for (const Start& start : {Start{"-33.9249, 18.4241", {-33.9249, 18.4241}}, Start{"", platform::DEFAULT_START},
                             Start{"1,2,3", platform::DEFAULT_START}}) {
    SCOPED_TRACE(start.setting);
    reports.clear();
    auto walker = platform::makeLocationProvider("walker", start.setting);
    record(*walker);
    walker->update(0);
    ASSERT_EQ(reports.size(), 1u);
    expectNear(reports[0], start.expected);
  }
}

// The script commands, played as a script plays them, with the frames driving the provider.
TEST_F(LocationWorld, scriptCommandsSetAndMoveTheLocation) {
  // The start differs from both places the script asks for, so a command without effect would
  // show.
  LocationProvider::setCurrent(std::make_unique<platform::SimulatedWalker>(Location{10, 20}));
  record(LocationProvider::current());
  platform::driveLocation(*engine);
  engine::ScriptPlayer player(*engine, {"location-set -33.5 18.25", "location-move 1000 -500", "frames 1"}, false);
  // A frame runs after each step that is still running, and ten steps are the limit, so a stuck
  // script fails below instead of hanging.
  for (int i = 0; i < 10 && player.step() == engine::ScriptPlayer::Status::Running; ++i) engine->frame(1.0 / 60);
  ASSERT_EQ(player.step(), engine::ScriptPlayer::Status::Passed) << player.failure();
  ASSERT_GE(reports.size(), 2u);
  // Counted from the end, because earlier reports, such as one of the start, do not matter. The
  // move goes 1000 m north and 500 m west.
  expectNear(reports[reports.size() - 2], {-33.5, 18.25});
  expectNear(reports.back(), platform::offsetByMetres({-33.5, 18.25}, 1000, -500));
}

TEST_F(LocationWorld, scriptCommandsRefuseWhatIsNoPlace) {
  platform::driveLocation(*engine);
  // One mistake per line: a latitude above 90, a missing longitude, and a word in place of a
  // number, first for the set command and then for the move.
  for (const char* line : {"location-set 91 0", "location-set 10", "location-set ten 20", "location-move 5 east"}) {
    SCOPED_TRACE(line);
    engine::ScriptPlayer player(*engine, {line}, false);
    EXPECT_EQ(player.step(), engine::ScriptPlayer::Status::Failed);
    EXPECT_NE(player.failure().find("expects"), std::string::npos) << player.failure();
  }
}

}  // namespace
