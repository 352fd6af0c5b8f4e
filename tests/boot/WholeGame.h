#pragma once

#include <functional>
#include <memory>
#include <string>

#include "BootWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "model/Inventory.h"
#include "model/PlayerChar.h"
#include "platform/CredentialStore.h"
#include "platform/LocationPermissionService.h"
#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"
#include "scenes/GameScenes.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"

// The game as the program registers it, location access granted and a character "Aria" loaded,
// so that every scene and template can be opened without a server.
struct WholeGame : BootWorld {
  static constexpr const char* PLAYER_NAME = "Aria";

  WholeGame() {
    platform::CredentialStore::setCurrent(platform::CredentialStore::forSetting("memory"));
    platform::LocationPermissionService::setCurrent(
        std::make_unique<platform::LocationPermissionService>(platform::LocationPermissionService::Start::Granted));
    gloomward::registerGame(engine);
    gloomward::PlayerChar hero;
    hero.id = "c1";
    hero.nm = PLAYER_NAME;
    hero.race = "human";
    hero.img = "human_f";
    hero.exp = 1234;
    hero.maxEnergy = 40;
    hero.ene = 12;
    gloomward::CharRepository::StorePlayerChar(hero);
    gloomward::InventoryRepository::StoreInventory(gloomward::Inventory{});
  }
  ~WholeGame() {
    gloomward::CharRepository::ClearPlayerChar();
    gloomward::InventoryRepository::ClearInventory();
    platform::LocationPermissionService::setCurrent(nullptr);
    gloomward::LockUtil::Unlock();
    gloomward::LockUtil::UnlockMap();
  }

  // Opens every registered scene alone, then every panel and dialog template on the home
  // screen, calling `look` with what is on screen each time.
  void visitEverything(const std::function<void(const std::string& shown)>& look) {
    for (const std::string& name : engine.scenes().registeredNames()) {
      engine.scenes().load(name, engine::LoadMode::Single);
      frames(3);
      look("scene " + name);
    }
    engine.scenes().load("Home", engine::LoadMode::Single);
    frames(3);
    for (const std::string& path : engine.templates().paths()) {
      if (!path.starts_with("Prefabs/panels/") && !path.starts_with("Prefabs/dialog/")) continue;
      engine::GameObject* shown = engine.templates().instantiate(path, gloomward::GameUtil::GetTopCanvas());
      if (!shown) continue;
      frames(3);
      look("template " + path);
      shown->destroy();
      frames();
    }
  }
};
