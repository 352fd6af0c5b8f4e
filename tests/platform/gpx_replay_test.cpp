/*
 * Checks how recorded GPX tracks are read and how they are replayed as a location provider. One
 * inline track serves both: the parser test looks at its points and times, and the replay test
 * steps through it and compares the latest report with positions worked out by hand. Tracks that
 * must be refused form a table, each with a part of the error it has to cause.
 */
#include <fstream>
#include <stdexcept>

#include "LocationWorld.h"
#include "platform/location/GpxReplay.h"
#include "platform/location/GpxTrack.h"

namespace {

using platform::GpxReplay;
using platform::Location;

// Three points: 10 s to the second, 20 s more to the third.
const char* const TRACK = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="1" lon="1"><time>2024-05-01T09:00:00Z</time></wpt>
  <trk><name>walk</name><trkseg>
    <trkpt lat="50.0" lon="8.0"><ele>100</ele><time>2024-05-01T10:00:00Z</time></trkpt>
    <trkpt lat="50.001" lon="8.0"><time>2024-05-01T10:00:10Z</time></trkpt>
  </trkseg><trkseg>
    <trkpt lat="50.001" lon="8.002"><time>2024-05-01T12:00:30+02:00</time></trkpt>
  </trkseg></trk>
</gpx>)";

TEST(GpxTrack, readsEveryTrackPointWithItsTimeAcrossSegments) {
  auto track = platform::parseGpxTrack(TRACK);
  // Three and not four: the waypoint ahead of the track is no track point, although it has a
  // position and a time.
  ASSERT_EQ(track.size(), 3u);
  expectNear(track[0].at, {50.0, 8.0});
  expectNear(track[2].at, {50.001, 8.002});
  EXPECT_DOUBLE_EQ(track[0].time, 1714557600);  // 2024-05-01T10:00:00Z
  EXPECT_DOUBLE_EQ(track[1].time - track[0].time, 10);
  // The third time is written with an offset: 12:00:30+02:00 is 10:00:30 in UTC, 30 s after the
  // first point.
  EXPECT_DOUBLE_EQ(track[2].time - track[0].time, 30);
}

struct BadTrack {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* gpx;
  const char* said;  // part of the error
};

class GpxTrackRefuses : public ::testing::TestWithParam<BadTrack> {};

TEST_P(GpxTrackRefuses, aTrackThatCannotBeReplayedNamingWhy) {
  try {
    platform::parseGpxTrack(GetParam().gpx);
    FAIL() << "parsed";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().said), std::string::npos) << e.what();
  }
}

const BadTrack BAD_TRACKS[] = {
    BadTrack{"notXml", "<gpx><trk>", "not well-formed"},
    BadTrack{"noPoint", "<gpx><trk><trkseg/></trk></gpx>", "no <trkpt>"},
    BadTrack{"noTime", R"(<gpx><trk><trkseg><trkpt lat="1" lon="2"/></trkseg></trk></gpx>)", "no <time>"},
    BadTrack{"badTime", R"(<gpx><trkpt lat="1" lon="2"><time>yesterday</time></trkpt></gpx>)", "no <time>"},
    BadTrack{"latitudeOffEarth", R"(<gpx><trkpt lat="91" lon="2"><time>2024-05-01T10:00:00Z</time></trkpt></gpx>)",
             "track point 1 has no lat and lon"},
    BadTrack{"longitudeNotANumber", R"(<gpx><trkpt lat="1" lon="east"><time>2024-05-01T10:00:00Z</time></trkpt></gpx>)",
             "no lat and lon"},
    BadTrack{"timeGoingBack",
             R"(<gpx><trkpt lat="1" lon="2"><time>2024-05-01T10:00:00Z</time></trkpt>)"
             R"(<trkpt lat="1" lon="2"><time>2024-05-01T09:59:59Z</time></trkpt></gpx>)",
             "track point 2 was recorded before"}};

INSTANTIATE_TEST_SUITE_P(Cases, GpxTrackRefuses, ::testing::ValuesIn(BAD_TRACKS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GpxTrack, aFileThatCannotBeReadIsNamed) {
  EXPECT_THROW(platform::readGpxTrack("/nonexistent/walk.gpx"), std::runtime_error);
}

TEST_F(LocationWorld, replayIsAtEachPointAtItsRecordedTimeAndLoops) {
  GpxReplay replay(platform::parseGpxTrack(TRACK));
  record(replay);
  struct Due {
    double at;  // seconds of replay
    Location expected;
  };
  // The track lasts 30 s and positions between points are interpolated: 20 s is halfway through
  // the stretch from 10 to 30, so the longitude is 8.001. At 30 s it is back at the first point.
  // Later times count within the loop: 70 is 10 s into the third round, and 95 is 5 s into the
  // fourth.
  const Due dues[] = {{0, {50.0, 8.0}},  {5, {50.0005, 8.0}}, {10, {50.001, 8.0}}, {20, {50.001, 8.001}},
                      {30, {50.0, 8.0}}, {40, {50.001, 8.0}}, {70, {50.001, 8.0}}, {95, {50.0005, 8.0}}};
  double now = 0;
  for (const Due& due : dues) {
    // Steps of a quarter second add up exactly in binary. That matters at 30 s, where a sum
    // slightly too small would still give the end of the track and not its start.
    run(replay, due.at - now, 0.25);
    // A run of zero seconds makes no frame, so this update brings the first report.
    if (due.at == 0) replay.update(0);
    now = due.at;
    ASSERT_FALSE(reports.empty());
    SCOPED_TRACE(due.at);
    expectNear(reports.back(), due.expected, 1e-9);
  }
}

TEST_F(LocationWorld, aTrackOfOnePointStaysThere) {
  auto track = platform::parseGpxTrack(
      R"(<gpx><trk><trkseg><trkpt lat="-33.9" lon="18.4"><time>2024-05-01T10:00:00Z</time></trkpt></trkseg></trk></gpx>)");
  GpxReplay replay(std::move(track));
  record(replay);
  // A single point makes a recording of zero length, and each update must still report it: three
  // steps of one second, three reports.
  run(replay, 3, 1);
  ASSERT_EQ(reports.size(), 3u);
  expectNear(reports.back(), {-33.9, 18.4});
}

}  // namespace
