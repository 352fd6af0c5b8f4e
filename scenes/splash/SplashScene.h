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

 private:
  // Until the login screen takes this place: a token in the file named by
  // GLOOMWARD_TOKEN_FILE starts the road at once (development and tests).
  void startWithGivenToken();
};

// Builds the scene "Splash".
void buildSplashScene(engine::Scene& scene);

}  // namespace gloomward
