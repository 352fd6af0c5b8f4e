#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Label;
class Scene;
}  // namespace engine

namespace gloomward {

// The reward screen of Rachel: the chests sold for keys and those sold for golden keys, each
// list on its own tab, with what the player holds of both.
class RewardsScene : public engine::Component {
 public:
  static constexpr const char* SCENE = "Rewards";

  engine::Ref<engine::GameObject> keyChests;
  engine::Ref<engine::GameObject> goldenKeyChests;
  engine::Ref<engine::Label> level;
  engine::Ref<engine::Label> held;

  void start() override;
  void onDestroy() override;
  // Fills both lists with the chests Rachel sells, in catalogue order.
  void FillChests();
  void RefreshHeld();
  void CloseClick();
};

void buildRewardsScene(engine::Scene& scene);

}  // namespace gloomward
