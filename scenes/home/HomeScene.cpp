#include "scenes/home/HomeScene.h"

#include "components/PanelCharInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "repository/CharRepository.h"
#include "services/AttributeService.h"
#include "ui/LockUtil.h"
#include "ui/PanelUtil.h"

namespace gloomward {

void HomeScene::awake() {
  if (CharRepository::GetPlayerChar()) AttributeService::GetPlayerCharAttr();
}

void HomeScene::start() {
  if (engine::GameObject* cover = panelLoadingScreen.get()) cover->setActive(true);
  if (PanelCharInfo* panel = charInfo.get(); panel && CharRepository::GetPlayerChar()) panel->UpdatePlayerChar();
  LockUtil::Unlock();
  LockUtil::UnlockMap();
}

void HomeScene::update() {
  engine::Engine& e = engine::Engine::current();
  engine::Input& input = e.input();
  // A touch that has just begun: remember whether it landed on the interface.
  if (input.pointerHeld() && input.pressFrame() + 1 >= e.clock().frameCount())
    touchHittingUI = input.hitTest(input.pressPosition()) != nullptr;
}

void HomeScene::OnMapReady() {
  if (engine::GameObject* cover = panelLoadingScreen.get()) cover->setActive(false);
}

void HomeScene::OpenOnTop(const char* scene) {
  engine::Engine::current().scenes().load(scene, engine::LoadMode::Additive);
}

void HomeScene::BackpackClick() { OpenOnTop("Inventory"); }
void HomeScene::SkillsClick() { OpenOnTop("Skills"); }
void HomeScene::RewardsClick() { OpenOnTop("Rewards"); }
void HomeScene::ArenaClick() { OpenOnTop("GlobalArena"); }
void HomeScene::AdventureClick() { OpenOnTop("Adventure"); }
void HomeScene::ShopClick() { OpenOnTop("GemShop"); }
void HomeScene::FriendsClick() { PanelUtil::ShowPanelFriends(); }
void HomeScene::RankingClick() { PanelUtil::ShowPanelRanking(); }
void HomeScene::ConfigClick() { PanelUtil::ShowPanelSettings(); }

}  // namespace gloomward
