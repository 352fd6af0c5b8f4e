#include "scenes/GameScenes.h"

#include "boot/ApplicationStart.h"
#include "components/LvUpPanel.h"
#include "boot/GloomwardAuth.h"
#include "ui/DialogUtil.h"
#include "engine/core/Engine.h"
#include "scenes/PendingScreen.h"
#include "scenes/home/HomeScene.h"
#include "scenes/splash/SplashScene.h"
#include "ui/UiTemplates.h"

namespace gloomward {

void registerGame(engine::Engine& engine) {
  registerUiTemplates(engine.templates());
  registerLvUpTemplate(engine.templates());
  registerPendingPanel(engine.templates(), "friends", "Friends");
  registerPendingPanel(engine.templates(), "ranking", "Ranking");
  engine.scenes().registerScene("Splash", buildSplashScene);
  engine.scenes().registerScene("Home", buildHomeScene);
  engine.scenes().registerScene("CreateChar", [](engine::Scene& s) { buildPendingScreen(s, "Create your hero", false); });
  // Screens the menu opens on top of the map; their content comes with their features.
  const std::pair<const char*, const char*> onTop[] = {{"Inventory", "Backpack"}, {"Skills", "Skills"},
                                                       {"Rewards", "Rewards"},     {"GlobalArena", "Arena"},
                                                       {"Adventure", "Quests"},    {"GemShop", "Gem Shop"}};
  for (auto [name, title] : onTop)
    engine.scenes().registerScene(name, [title = std::string(title)](engine::Scene& s) { buildPendingScreen(s, title, true); });
  DialogUtil::setLogoutAction(GloomwardAuth::ForgetPlayer);
  engine.scenes().setFirstLoadHook(ApplicationStart::OnBeforeSceneLoadRuntimeMethod);
}

}  // namespace gloomward
