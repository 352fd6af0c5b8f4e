#include "scenes/GameScenes.h"

#include "boot/ApplicationStart.h"
#include "engine/core/Engine.h"
#include "scenes/splash/SplashScene.h"
#include "ui/UiTemplates.h"

namespace gloomward {

void registerGame(engine::Engine& engine) {
  registerUiTemplates(engine.templates());
  engine.scenes().registerScene("Splash", buildSplashScene);
  engine.scenes().setFirstLoadHook(ApplicationStart::OnBeforeSceneLoadRuntimeMethod);
}

}  // namespace gloomward
