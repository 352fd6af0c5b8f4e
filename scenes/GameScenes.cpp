#include "scenes/GameScenes.h"

#include "boot/ApplicationStart.h"
#include "engine/core/Engine.h"
#include "scenes/PendingScreen.h"
#include "scenes/splash/SplashScene.h"
#include "ui/UiTemplates.h"

namespace gloomward {

void registerGame(engine::Engine& engine) {
  registerUiTemplates(engine.templates());
  engine.scenes().registerScene("Splash", buildSplashScene);
  engine.scenes().registerScene("Home", [](engine::Scene& s) { buildPendingScreen(s, "Gloomward", false); });
  engine.scenes().registerScene("CreateChar", [](engine::Scene& s) { buildPendingScreen(s, "Create your hero", false); });
  engine.scenes().setFirstLoadHook(ApplicationStart::OnBeforeSceneLoadRuntimeMethod);
}

}  // namespace gloomward
