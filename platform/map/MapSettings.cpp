/*
 * Keeps the command line's path in a static and, on each call that finds it empty, reads the
 * environment variable afresh, an unset one giving an empty path.
 */
#include "platform/map/MapSettings.h"

#include <cstdlib>

namespace platform {
namespace {

std::filesystem::path& commandLineFile() {
  static std::filesystem::path file;
  return file;
}

}  // namespace

void setMapDataFromCommandLine(std::filesystem::path file) { commandLineFile() = std::move(file); }

std::filesystem::path mapDataSetting() {
  if (!commandLineFile().empty()) return commandLineFile();
  const char* setting = std::getenv(MAP_DATA_SETTING);
  return setting ? std::filesystem::path(setting) : std::filesystem::path();
}

}  // namespace platform
