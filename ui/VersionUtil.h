#pragma once

#include <string>

namespace gloomward {

// This build's version and the platform it runs on.
class VersionUtil {
 public:
  // This build's version: year, month and day, zero-padded, separated by points.
  static constexpr const char* VERION = "2020.03.14";
  // The project's release page, opened by the update dialog (Settings::ReleasePage); empty
  // when none is set.
  static std::string PLAY_STORE();

  // Negative: this build is older than `version`; zero: equal; positive: newer. Versions of
  // the fixed zero-padded form compare in date order.
  static int CompareVersion(const std::string& version);
  // The running platform as the engine names it; the desktop client is "LinuxPlayer".
  static std::string GetPlatform();
  // Store purchases are possible here.
  static bool ValidIAPPlatform();
  // Opens PLAY_STORE; without one, says so in a dialog over the others and in the log.
  static void GoToPlayStore();
};

}  // namespace gloomward
