#include "scenes/GameScenes.h"

#include "battle/ClientLuaHost.h"
#include "boot/ApplicationStart.h"
#include "boot/GloomwardAuth.h"
#include "components/LvUpPanel.h"
#include "components/PanelCharInfo.h"
#include "components/SelectCharTemplate.h"
#include "components/dragdrop/DragAndDropUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/PendingScreen.h"
#include "scenes/home/HomeScene.h"
#include "scenes/inventory/InventoryScene.h"
#include "scenes/splash/SplashScene.h"
#include "ui/DialogUtil.h"
#include "ui/RequestFailureDialogs.h"
#include "ui/UiTemplates.h"

namespace gloomward {

namespace {

// The race selector under the heading; the rest of character creation comes with its feature.
void buildCreateCharScreen(engine::Engine& engine, engine::Scene& scene) {
  buildPendingScreen(scene, "create_char_title", false);
  if (engine::GameObject* selector = engine.templates().instantiate(SELECT_CHAR_TEMPLATE, scene.findRoot("Canvas")))
    selector->rect() = engine::RectTransform::band(320, selector->rect().size().y);
}

}  // namespace

void registerGame(engine::Engine& engine) {
  ClientLuaHost::Install();
  registerUiTemplates(engine.templates());
  registerLvUpTemplate(engine.templates());
  registerSelectCharTemplate(engine.templates());
  registerPendingPanel(engine.templates(), "friends", "title_friends");
  registerPendingPanel(engine.templates(), "ranking", "title_ranking");
  registerCharPanelTemplates(engine.templates());
  registerDragAndDropTemplates(engine.templates());
  registerPendingPanel(engine.templates(), "mounts-and-skins", "title_mounts_and_skins");
  registerPendingPanel(engine.templates(), "relics", "title_relics");
  registerPendingPanel(engine.templates(), "attributes-help", "char_details");
  engine.scenes().registerScene("Splash", buildSplashScene);
  engine.scenes().registerScene("Home", buildHomeScene);
  engine.scenes().registerScene("Inventory", buildInventoryScene);
  engine.scenes().registerScene("CreateChar", [&engine](engine::Scene& s) { buildCreateCharScreen(engine, s); });
  // Screens the menu opens on top of the map; their content comes with their features.
  const std::pair<const char*, const char*> onTop[] = {{"Skills", "title_skills"},
                                                       {"Rewards", "title_rewards"},
                                                       {"GlobalArena", "title_arena"},
                                                       {"Adventure", "title_quests"},
                                                       {"GemShop", "title_gem_shop"}};
  for (auto [name, titleKey] : onTop)
    engine.scenes().registerScene(
        name, [key = std::string(titleKey)](engine::Scene& s) { buildPendingScreen(s, key, true); });
  DialogUtil::setLogoutAction(GloomwardAuth::ForgetPlayer);
  installRequestFailureDialogs();
  engine.scenes().setFirstLoadHook(ApplicationStart::OnBeforeSceneLoadRuntimeMethod);
}

}  // namespace gloomward
