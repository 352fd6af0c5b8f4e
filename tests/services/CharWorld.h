/*
 * Gives character tests an engine with a loaded scene, and puts the program-wide state they touch
 * (preferences, device clock, time offset, event listeners, stored character) into a known
 * condition around each test. A test can take a character from hero(), pass it to load(), move
 * deviceNow, and then run frames or call services. The two counters tell it which events were sent
 * meanwhile.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "QuietLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widgets.h"
#include "model/GameParams.h"
#include "model/PlayerChar.h"
#include "platform/DeviceClock.h"
#include "platform/PreferenceStore.h"
#include "repository/CharRepository.h"
#include "services/CharService.h"
#include "services/TimeSyncService.h"
#include "ui/EventManager.h"
#include "ui/MultilanguageRepository.h"
#include "ui/UiTemplates.h"

// A game with the interface templates and texts, a base scene "Home" with a canvas, a device
// clock the test moves, and counts of the character's two events. No character is loaded
// until the test stores one.
class CharWorld : public ::testing::Test {
 public:
  static constexpr int32_t ENERGY_MINUTES = 5;
  static constexpr int32_t TICKET_MINUTES = 30;
  // In milliseconds, the unit of deviceNow: 5 minutes are 300,000.
  static constexpr int64_t ENERGY_INTERVAL = ENERGY_MINUTES * 60'000;
  static constexpr int64_t TICKET_INTERVAL = TICKET_MINUTES * 60'000;

 protected:
  // Declared before the engine, so it is built first and destroyed after it.
  testsupport::QuietLog quiet;
  engine::Engine engine{engine::EngineConfig{engine::Resources::defaultRoot(), {1080, 1920}}};
  // The process id keeps test programs running at the same time off each other's file.
  std::filesystem::path preferences =
      std::filesystem::temp_directory_path() / ("gloomward-chars-prefs-" + std::to_string(::getpid()) + ".json");
  int64_t deviceNow = 1'700'000'000'000;  // device clock, Unix ms
  int valuesUpdated = 0;
  int ticketsUpdated = 0;

  void SetUp() override {
    // A file left by an earlier process with the same id must go before a store is made on its
    // path.
    std::filesystem::remove(preferences);
    platform::PreferenceStore::setCurrent(std::make_unique<platform::PreferenceStore>(preferences));
    // Reads deviceNow at the time of the call, so a test moves the clock by assigning to it.
    platform::DeviceClock::setSource([this] { return deviceNow; });
    gloomward::TimeSyncService::diff = 0;
    gloomward::MultilanguageRepository::LoadXML();
    gloomward::registerUiTemplates(engine.templates());
    engine.scenes().registerScene("Home", [](engine::Scene& scene) { engine::createCanvas(scene); });
    engine.scenes().registerScene("Splash", [](engine::Scene& scene) { engine::createCanvas(scene); });
    engine.scenes().load("Home", engine::LoadMode::Single);
    frames();
    gloomward::EventManager::StartListening(gloomward::EventManager::VALUES_UPDATED, this, "count",
                                            [this] { ++valuesUpdated; });
    gloomward::EventManager::StartListening(gloomward::EventManager::TICKETS_UPDATED, this, "count",
                                            [this] { ++ticketsUpdated; });
  }

  // The listeners and the clock source hold this, and the static registries outlive the fixture,
  // so both must be taken out before it is destroyed. StopListening gets the same owner and name,
  // "count", as the registration.
  void TearDown() override {
    gloomward::EventManager::StopListening(gloomward::EventManager::VALUES_UPDATED, this, "count");
    gloomward::EventManager::StopListening(gloomward::EventManager::TICKETS_UPDATED, this, "count");
    gloomward::CharRepository::ClearPlayerChar();
    gloomward::TimeSyncService::diff = 0;
    platform::DeviceClock::setSource(nullptr);
    std::filesystem::remove(preferences);
  }

  static gloomward::GameParams params() {
    gloomward::GameParams p;
    p.timePerEnergyMinutes = ENERGY_MINUTES;
    p.timePerTicketMinutes = TICKET_MINUTES;
    return p;
  }

  // A character of level cap 50 and energy cap 20, everything else as given.
  static gloomward::PlayerChar hero() {
    gloomward::PlayerChar character;
    character.id = "c-1";
    character.nm = "Aria";
    character.maxLevel = 50;
    character.maxEnergy = 20;
    return character;
  }

  gloomward::PlayerChar& load(gloomward::PlayerChar character) {
    gloomward::PlayerChar& stored = gloomward::CharService::StorePlayerChar(std::move(character), params());
    // Whatever storing the character announces is not counted: the counters start from zero for
    // the test's own actions.
    valuesUpdated = 0;
    ticketsUpdated = 0;
    return stored;
  }

  // Follows both deviceNow and TimeSyncService::diff, which SetUp leaves at 0.
  int64_t serverNow() const { return gloomward::TimeSyncService::Defix(deviceNow); }

  // A frame advances the engine by 1/60 s, so 60 of them make one second.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }

  // Counts what is tagged now, without running a frame as dialogTitle does.
  int dialogsOpen() const { return static_cast<int>(engine.findGameObjectsWithTag("dialog").size()); }

  // The title of the open dialog window, empty when none is open.
  std::string dialogTitle() {
    // Calling this moves the game on by one frame before it looks.
    frames();
    engine::GameObject* title = engine.scenes().topScene()->find("Canvas/new-dialog/dialog/title");
    return title ? title->getComponent<engine::Label>()->text : std::string();
  }
};
