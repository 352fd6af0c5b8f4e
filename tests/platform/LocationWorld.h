#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Process.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/LocationPermissionService.h"
#include "platform/PreferenceStore.h"
#include "platform/location/LocationProvider.h"

// An engine on a virtual clock, preferences in a temporary file, the location permission
// granted unless a test says otherwise, and the log and reports of a provider recorded.
class LocationWorld : public ::testing::Test {
 protected:
  testsupport::TempFolder folder{"gloomward-location"};
  std::optional<engine::Engine> engine;
  std::vector<platform::Location> reports;
  std::vector<std::string> logLines;
  int sink = 0;

  void SetUp() override {
    engine::Log::setEcho(false);
    sink = engine::Log::addSink([this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    platform::PreferenceStore::setCurrent(
        std::make_unique<platform::PreferenceStore>(folder.path() / "preferences.json"));
    permit(platform::LocationPermissionService::Start::Granted);
    engine.emplace(engine::EngineConfig{folder.path(), {1080, 1920}});
  }
  void TearDown() override {
    platform::LocationProvider::setCurrent(nullptr);
    engine.reset();
    platform::LocationPermissionService::setCurrent(nullptr);
    platform::PreferenceStore::setCurrent(nullptr);
    engine::Log::removeSink(sink);
    engine::Log::setEcho(true);
  }

  void permit(platform::LocationPermissionService::Start start) {
    platform::LocationPermissionService::setCurrent(std::make_unique<platform::LocationPermissionService>(start));
  }
  void record(platform::LocationProvider& provider) {
    provider.addListener([this](const platform::Location& at) { reports.push_back(at); });
  }
  // Frames of `seconds` each, for `total` seconds of game time.
  void run(platform::LocationProvider& provider, double total, double seconds = 1.0 / 60) {
    for (double t = 0; t + 1e-9 < total; t += seconds) {
      engine->frame(seconds);
      provider.update(seconds);
    }
  }
  bool logged(const std::string& text) const {
    for (auto& line : logLines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

// Degrees are compared to about a centimetre.
inline void expectNear(platform::Location actual, platform::Location expected, double degrees = 1e-7) {
  EXPECT_NEAR(actual.latitude, expected.latitude, degrees);
  EXPECT_NEAR(actual.longitude, expected.longitude, degrees);
}
