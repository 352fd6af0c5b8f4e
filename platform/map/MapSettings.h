#pragma once

#include <filesystem>

namespace platform {

// The OpenStreetMap extract the map's ground is drawn from (.osm or .osm.pbf), e.g. one cut
// from a regional download with `osmium extract`. Unset: the map draws a ground of its own.
inline constexpr const char* MAP_DATA_SETTING = "GLOOMWARD_MAP_DATA";

// The file named on the command line (--map-data FILE), which wins over the setting.
void setMapDataFromCommandLine(std::filesystem::path file);
// The command line's file, else the setting's, else empty.
std::filesystem::path mapDataSetting();

}  // namespace platform
