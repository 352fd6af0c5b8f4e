#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "Process.h"

namespace nettest {

// Server settings from nowhere but what the test writes: a temporary config folder and none of
// the variables of ServerSettings in the environment, restored afterwards.
class SettingsEnvironment {
 public:
  SettingsEnvironment() {
    setenv("GLOOMWARD_CONFIG_DIR", config_.path().c_str(), 1);
    unsetenv("GLOOMWARD_SERVER_URL");
    unsetenv("GLOOMWARD_PINNED_KEY");
    unsetenv("GLOOMWARD_STALL_TIMEOUT_SECONDS");
    unsetenv("GLOOMWARD_IDLE_CONNECTION_SECONDS");
  }
  ~SettingsEnvironment() {
    unsetenv("GLOOMWARD_CONFIG_DIR");
    unsetenv("GLOOMWARD_SERVER_URL");
    unsetenv("GLOOMWARD_PINNED_KEY");
    unsetenv("GLOOMWARD_STALL_TIMEOUT_SECONDS");
    unsetenv("GLOOMWARD_IDLE_CONNECTION_SECONDS");
  }
  SettingsEnvironment(const SettingsEnvironment&) = delete;
  SettingsEnvironment& operator=(const SettingsEnvironment&) = delete;

  void writeConfig(const std::string& text) const { std::ofstream(config_.path() / "server.json") << text; }

 private:
  testsupport::TempFolder config_{"gloomward-net-settings"};
};

}  // namespace nettest
