#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace gloomward {

// The first screen: the localisation is loaded when it is made, the version shows when it
// starts. The login panels and the start-up road sit on it (the login screen's controller).
class SplashScene : public engine::Component {
 public:
  engine::Ref<engine::Label> txtVersion;

  void awake() override;
  void start() override;
};

// Builds the scene "Splash".
void buildSplashScene(engine::Scene& scene);

}  // namespace gloomward
