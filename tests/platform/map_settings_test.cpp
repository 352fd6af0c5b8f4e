/*
 * Checks where the path of the map data comes from: the command line first, then the environment
 * setting, and an empty path if neither is given.
 */
#include <gtest/gtest.h>

#include "ScopedEnvironment.h"
#include "platform/map/MapSettings.h"

namespace {

struct Choice {
  const char* name;
  const char* setting;      // nullptr: unset
  const char* commandLine;  // "": not given
  const char* chosen;
};

class MapDataChoice : public ::testing::TestWithParam<Choice> {
 protected:
  ScopedEnvironment env;
  // The command line's choice is kept outside the fixture and would outlast the test, so it is
  // emptied here for the next one.
  void TearDown() override { platform::setMapDataFromCommandLine({}); }
};

TEST_P(MapDataChoice, theCommandLineWinsOverTheSetting) {
  if (GetParam().setting)
    env.set(platform::MAP_DATA_SETTING, GetParam().setting);
  else
    env.unset(platform::MAP_DATA_SETTING);
  // Called in each row, with an empty string where nothing was given, which must let the setting
  // through.
  platform::setMapDataFromCommandLine(GetParam().commandLine);
  EXPECT_EQ(platform::mapDataSetting(), std::filesystem::path(GetParam().chosen));
}

INSTANTIATE_TEST_SUITE_P(Table, MapDataChoice,
                         ::testing::Values(Choice{"neither", nullptr, "", ""},
                                           Choice{"setting", "/maps/city.osm.pbf", "", "/maps/city.osm.pbf"},
                                           Choice{"commandLine", nullptr, "here.osm", "here.osm"},
                                           Choice{"both", "/maps/city.osm.pbf", "here.osm", "here.osm"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
