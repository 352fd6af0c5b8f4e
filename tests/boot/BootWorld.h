#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "platform/DeviceClock.h"
#include "platform/PreferenceStore.h"
#include "ui/MultilanguageRepository.h"
#include "ui/RequestFailureDialogs.h"
#include "ui/UiTemplates.h"

// An engine with the game's interface templates, a scene "Splash" holding a canvas and a
// screen object to run routines on, a device clock the test moves, and the log kept.
struct BootWorld {
  testsupport::QuietLog quiet;
  engine::Engine engine{engine::EngineConfig{engine::Resources::defaultRoot(), {1080, 1920}}};
  std::vector<std::string> lines;
  int sink = engine::Log::addSink([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  std::int64_t deviceNow = 1'700'000'000'000;

  struct Screen : engine::Component {};

  BootWorld() {
    // A fresh store for every test: nothing one test remembers reaches the next.
    auto prefs =
        std::filesystem::temp_directory_path() / ("gloomward-boot-prefs-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(prefs);
    platform::PreferenceStore::setCurrent(std::make_unique<platform::PreferenceStore>(prefs));
    platform::DeviceClock::setSource([this] { return deviceNow; });
    gloomward::MultilanguageRepository::LoadXML();
    gloomward::registerUiTemplates(engine.templates());
    gloomward::installRequestFailureDialogs();
    for (const char* name : {"Splash", "Home", "CreateChar"})
      engine.scenes().registerScene(name, [](engine::Scene& s) {
        engine::createCanvas(s);
        s.createRoot("Script").addComponent<Screen>();
      });
    engine.scenes().load("Splash", engine::LoadMode::Single);
    frames();
  }
  ~BootWorld() {
    platform::DeviceClock::setSource(nullptr);
    engine::Log::removeSink(sink);
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  engine::Component& screen() { return *engine.scenes().topScene()->findRoot("Script")->getComponent<Screen>(); }
  int count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
  }
  bool loggedContaining(const std::string& text) const {
    for (auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};
