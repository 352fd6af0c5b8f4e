#include "scenes/GameScenes.h"

#include "boot/ApplicationStart.h"
#include "boot/GloomwardAuth.h"
#include "ui/DialogUtil.h"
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
  DialogUtil::setLogoutAction(GloomwardAuth::ForgetPlayer);
  engine.scenes().setFirstLoadHook(ApplicationStart::OnBeforeSceneLoadRuntimeMethod);
}

}  // namespace gloomward
