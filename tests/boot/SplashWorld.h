#pragma once

#include <string>
#include <utility>
#include <vector>

#include "BootWorld.h"
#include "boot/GloomwardAuth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "platform/CredentialStore.h"
#include "platform/LocationPermissionService.h"
#include "scenes/splash/SplashScene.h"

// The game's own splash screen with its login screen, location access granted and the device
// password kept in memory; each log line is kept with the game time it was written at.
struct SplashWorld : BootWorld {
  std::vector<std::pair<double, std::string>> timedLines;
  int timedSink = engine::Log::addSink(
      [this](engine::LogLevel, std::string_view l) { timedLines.emplace_back(engine.clock().time(), std::string(l)); });

  SplashWorld() {
    platform::CredentialStore::setCurrent(platform::CredentialStore::forSetting("memory"));
    platform::LocationPermissionService::setCurrent(
        std::make_unique<platform::LocationPermissionService>(platform::LocationPermissionService::Start::Granted));
    engine.scenes().registerScene("Splash", gloomward::buildSplashScene);
  }
  ~SplashWorld() {
    engine::Log::removeSink(timedSink);
    platform::LocationPermissionService::setCurrent(nullptr);
  }

  // The login a verified device keeps.
  void remember(const std::string& email, const std::string& password) {
    platform::PreferenceStore::current().setString(gloomward::GloomwardAuth::EMAIL, email);
    platform::CredentialStore::current().set(gloomward::GloomwardAuth::PASSWORD, password);
  }
  bool remembersALogin() const {
    return !platform::PreferenceStore::current().getString(gloomward::GloomwardAuth::EMAIL).empty() ||
           platform::CredentialStore::current().get(gloomward::GloomwardAuth::PASSWORD).has_value();
  }

  void openSplash() { engine.scenes().load("Splash", engine::LoadMode::Single); }
  // An object on the splash screen's canvas, whether shown or not.
  engine::GameObject* onCanvas(const std::string& path) { return engine.scenes().topScene()->find("Canvas/" + path); }
  bool shown(const std::string& path) {
    engine::GameObject* object = onCanvas(path);
    return object && object->activeInHierarchy();
  }
  void tap(engine::GameObject& object) {
    engine.input().pointerDown(object.worldRect().center());
    engine.input().pointerUp(object.worldRect().center());
    frames();
  }
  // The game times of the log lines containing `text`.
  std::vector<double> timesOf(const std::string& text) const {
    std::vector<double> times;
    for (const auto& [time, line] : timedLines)
      if (line.find(text) != std::string::npos) times.push_back(time);
    return times;
  }
};
