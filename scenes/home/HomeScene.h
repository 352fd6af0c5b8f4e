#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace platform {
class MapView;
}

namespace gloomward {

class PanelCharInfo;

// The home screen: the world map with the player's avatar and the menu around it. Every other
// screen opens on top of it and closes back to it.
class HomeScene : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panelLoadingScreen;  // covers the map while it loads
  engine::Ref<PanelCharInfo> charInfo;
  engine::Ref<platform::MapView> map;
  engine::Ref<engine::GameObject> avatar;       // "Player", with its reach ring
  engine::Ref<engine::GameObject> cameraPivot;  // hangs over the avatar
  // The current touch began over an interface element (the map is none); the map ignores
  // taps while it is set.
  static inline bool touchHittingUI = false;

  // Computes and caches the player's attributes, which also sets the map reach.
  void awake() override;
  // Puts up the loading cover until the map view is ready, sizes the reach ring, plays "home".
  void start() override;
  void update() override;
  // The map view reports that it is ready to be seen.
  void OnMapReady();

  void BackpackClick();
  void SkillsClick();
  void RewardsClick();
  void ArenaClick();
  void AdventureClick();
  void ShopClick();
  void FriendsClick();
  void RankingClick();
  void ConfigClick();
  void BuyEnergyClick() {}
  void BuyGemClick() {}

 private:
  static void OpenOnTop(const char* scene);
};

// Builds the scene "Home".
void buildHomeScene(engine::Scene& scene);

}  // namespace gloomward
