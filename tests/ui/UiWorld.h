#pragma once

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "QuietLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "platform/PreferenceStore.h"
#include "platform/WebPage.h"
#include "ui/DialogUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/UiTemplates.h"

// A running game for interface tests: the built resources, the framework's templates, a
// preference store on a temporary file, and the base scene "Home" with a canvas and a button
// "btnBelow" that counts its taps. "Splash" and "Inventory" are registered too.
class UiWorld : public ::testing::Test {
 protected:
  testsupport::QuietLog quiet;
  engine::Engine engine;
  std::vector<std::string> lines;
  int sink = engine::Log::addSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  std::filesystem::path preferences = uniqueFile();
  std::vector<std::string> openedPages;
  int tapsBelow = 0;

  void SetUp() override {
    platform::PreferenceStore::setCurrent(std::make_unique<platform::PreferenceStore>(preferences));
    platform::setWebPageOpener([this](const std::string& url) {
      openedPages.push_back(url);
      return true;
    });
    gloomward::LockUtil::locked = false;
    gloomward::LockUtil::mapLocked = false;
    gloomward::LockUtil::panel.reset();
    gloomward::DialogUtil::setLogoutAction({});
    gloomward::registerDialogTemplates(engine.templates());
    gloomward::MultilanguageRepository::LoadXML();
    registerScreen("Home");
    registerScreen("Splash");
    registerScreen("Inventory");
    load("Home");
  }

  void TearDown() override {
    platform::setWebPageOpener({});
    engine::Log::removeSink(sink);
    std::filesystem::remove(preferences);
  }

  void registerScreen(const std::string& name) {
    engine.scenes().registerScene(name, [this](engine::Scene& scene) {
      engine::GameObject& canvas = engine::createCanvas(scene);
      engine::GameObject& below = canvas.addChild("btnBelow");
      below.rect() = engine::RectTransform::at({0.5f, 0.5f}, {300, 120});
      below.addComponent<engine::Button>().addListener([this] { ++tapsBelow; });
    });
  }

  void load(const std::string& name, engine::LoadMode mode = engine::LoadMode::Single) {
    engine.scenes().load(name, mode);
    frames();
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }

  std::string topScene() { return engine.scenes().topScene()->name(); }

  // An object by path from a root of the topmost scene ("Canvas/new-dialog/dialog/btnGreen").
  engine::GameObject* find(const std::string& path) { return engine.scenes().topScene()->find(path); }

  // Presses and releases at the object's centre through the input road, then lets a frame run.
  void tap(const std::string& path) {
    frames();  // lays out what was created since the last frame
    engine::GameObject* object = find(path);
    ASSERT_NE(object, nullptr) << "nothing at " << path;
    engine::Vec2 at = object->worldRect().center();
    engine.input().pointerDown(at);
    engine.input().pointerUp(at);
    frames();
  }

  bool logged(const std::string& line) const {
    for (auto& l : lines)
      if (l == line) return true;
    return false;
  }

  int dialogsOpen() const { return static_cast<int>(engine.findGameObjectsWithTag("dialog").size()); }

  static std::filesystem::path uniqueFile() {
    static std::atomic<int> counter = 0;
    return std::filesystem::temp_directory_path() /
           ("gloomward-ui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".json");
  }
};
