/*
 * Connects the game to the engine: it hands over the builders of scenes and panels under names,
 * and later code asks for them by those names. Two hooks, BattleScene::OnEnd and
 * PreBattleScene::SetEnemy, are set here as well, so that one screen can call another through a
 * function it is given. The gem shop is the one scene assembled here, by adding a button to a
 * pending screen. Everything has to be registered before the first scene loads, because the launch
 * redirect is installed as the last step.
 */
#include "scenes/GameScenes.h"

#include "battle/ClientLuaHost.h"
#include "boot/ApplicationStart.h"
#include "boot/GloomwardAuth.h"
#include "components/AttributesHelpPanel.h"
#include "components/LvUpPanel.h"
#include "components/PanelCharInfo.h"
#include "components/SelectCharTemplate.h"
#include "components/dragdrop/DragAndDropUtil.h"
#include "components/rewards/RewardTemplates.h"
#include "components/skills/DefensiveHelpPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "map/MapService.h"
#include "map/MonsterScriptCommands.h"
#include "scenes/PendingScreen.h"
#include "scenes/battle/BattleOutcome.h"
#include "scenes/battle/BattleScene.h"
#include "scenes/createchar/CreateCharScene.h"
#include "scenes/home/HomeScene.h"
#include "scenes/inventory/InventoryScene.h"
#include "scenes/prebattle/PreBattleScene.h"
#include "scenes/prebattle/PreBattleScripts.h"
#include "scenes/rewards/RewardsScene.h"
#include "scenes/skills/SkillsScene.h"
#include "scenes/splash/SplashScene.h"
#include "ui/DialogUtil.h"
#include "ui/GameSession.h"
#include "ui/MultilanguageRepository.h"
#include "ui/RequestFailureDialogs.h"
#include "ui/Theme.h"
#include "ui/UiTemplates.h"

namespace gloomward {

namespace {

// The gem shop is still to come but for its change-race button, which opens race change.
void buildGemShopScreen(engine::Scene& scene) {
  buildPendingScreen(scene, "title_gem_shop", true);
  engine::GameObject* canvas = scene.findRoot("Canvas");
  if (!canvas) return;
  // The pending note lies at the same anchor with a height of 300 and no offset; moving the 140
  // high button by 300 keeps the two apart.
  Theme::addButton(*canvas, "btnChangeRace", engine::RectTransform::at({0.5f, 0.5f}, {560, 140}, {0, 300}),
                   MultilanguageRepository::GetValue("change_race_button"))
      .addListener([] {
        // Stored before the load is requested, so the choice is already in the session when the
        // next scene is built.
        GameSession::save("create-char", "change");
        engine::Engine::current().scenes().load("CreateChar", engine::LoadMode::Single);
      });
}

}  // namespace

void registerGame(engine::Engine& engine) {
  ClientLuaHost::Install();
  registerUiTemplates(engine.templates());
  registerLvUpTemplate(engine.templates());
  registerRewardTemplates(engine.templates());
  registerSelectCharTemplate(engine.templates());
  registerAttributesHelpTemplate(engine.templates());
  registerDefensiveHelpTemplate(engine.templates());
  // The short name is prefixed with PanelUtil::FOLDER before it is added, so a lookup needs the
  // full name.
  registerPendingPanel(engine.templates(), "friends", "title_friends");
  registerPendingPanel(engine.templates(), "ranking", "title_ranking");
  registerCharPanelTemplates(engine.templates());
  registerDragAndDropTemplates(engine.templates());
  MapService::RegisterTemplates(engine.templates());
  registerPendingPanel(engine.templates(), "mounts-and-skins", "title_mounts_and_skins");
  registerPendingPanel(engine.templates(), "relics", "title_relics");
  engine.scenes().registerScene("Splash", buildSplashScene);
  engine.scenes().registerScene("Home", buildHomeScene);
  // Must stay the same string that the gem shop's button passes to load.
  engine.scenes().registerScene("CreateChar", buildCreateCharScene);
  engine.scenes().registerScene("GemShop", buildGemShopScreen);
  engine.scenes().registerScene("Inventory", buildInventoryScene);
  engine.scenes().registerScene("Battle", buildBattleScene);
  registerBattleTemplates(engine.templates());
  addBattleScriptCommand();
  BattleScene::OnEnd = BattleOutcome::ShowEnd;
  addMonsterScriptCommands();
  engine.scenes().registerScene(RewardsScene::SCENE, buildRewardsScene);
  engine.scenes().registerScene(PreBattleScene::SCENE, buildPreBattleScene);
  // The enemy chosen before a fight goes straight to the battle scene's own setter, through this
  // hook.
  PreBattleScene::SetEnemy = BattleScene::SetEnemy;
  addPreBattleScriptCommand();
  engine.scenes().registerScene(SkillsScene::SCENE, buildSkillsScene);
  // Screens the menu opens on top of the map; their content comes with their features.
  const std::pair<const char*, const char*> onTop[] = {{"GlobalArena", "title_arena"}, {"Adventure", "title_quests"}};
  // The builder outlives this loop and its table, so it owns a copy of the title key; a reference
  // to titleKey would dangle.
  for (auto [name, titleKey] : onTop)
    engine.scenes().registerScene(
        name, [key = std::string(titleKey)](engine::Scene& s) { buildPendingScreen(s, key, true); });
  DialogUtil::setLogoutAction(GloomwardAuth::ForgetPlayer);
  installRequestFailureDialogs();
  engine.scenes().setFirstLoadHook(ApplicationStart::OnBeforeSceneLoadRuntimeMethod);
}

}  // namespace gloomward
