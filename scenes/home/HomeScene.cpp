/*
 * Runs the home screen once it is built: it prepares the character's values, waits for the map
 * behind a cover and keeps the camera over the avatar. Attributes are computed in awake because
 * start reads the map reach that depends on them. Each frame update also notes whether a new touch
 * began on the interface, which the map's monster taps ask about. The menu handlers open either a
 * scene on top of this one or a panel.
 */
#include "scenes/home/HomeScene.h"

#include "components/PanelCharInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "map/MonsterClick.h"
#include "platform/map/MapView.h"
#include "platform/map/WorldSprite.h"
#include "repository/CharRepository.h"
#include "rules/MapSight.h"
#include "services/AttributeService.h"
#include "ui/LockUtil.h"
#include "ui/MusicSingleton.h"
#include "ui/PanelUtil.h"

namespace gloomward {

void HomeScene::awake() {
  if (CharRepository::GetPlayerChar()) AttributeService::GetPlayerCharAttr();
  // A function is handed over, not the present value, so MonsterClick reads the flag as it stands
  // at the time of each tap.
  MonsterClick::touchHittingUI = [] { return touchHittingUI; };
}

void HomeScene::start() {
  if (engine::GameObject* cover = panelLoadingScreen.get()) cover->setActive(true);
  if (PanelCharInfo* panel = charInfo.get(); panel && CharRepository::GetPlayerChar()) panel->UpdatePlayerChar();
  // Both locks are released on entry, so one still held from the way here does not leave the
  // screen blocked.
  LockUtil::Unlock();
  LockUtil::UnlockMap();
  if (MusicSingleton* music = MusicSingleton::instance.get()) music->PlayMusic("home");
  if (engine::GameObject* player = avatar.get()) {
    const PlayerChar* character = CharRepository::GetPlayerChar();
    // Without a loaded character the ring falls back to the default range.
    if (auto* figure = player->getComponent<platform::WorldSprite>())
      figure->ringRadius = ReachRadius(character ? character->GetMapRange() : PlayerChar::DEFAULT_MAP_RANGE);
  }
  if (platform::MapView* view = map.get()) {
    // The view may report after this screen is gone, so the callback holds a reference it can test
    // instead of a bare pointer.
    view->onReady([self = engine::Ref<HomeScene>(this)] {
      if (HomeScene* home = self.get()) home->OnMapReady();
    });
  }
}

void HomeScene::update() {
  engine::Engine& e = engine::Engine::current();
  engine::Input& input = e.input();
  // A touch that has just begun: remember whether it landed on the interface.
  if (input.pointerHeld() && input.pressFrame() + 1 >= e.clock().frameCount()) {
    const engine::GameObject* hit = input.hitTest(input.pressPosition());
    touchHittingUI = hit && !hit->getComponentInParent<platform::MapView>();
  }
  // The camera hangs over the avatar wherever it walks.
  engine::GameObject* pivot = cameraPivot.get();
  const engine::GameObject* player = avatar.get();
  if (pivot && player) {
    // Only x and z are copied; the pivot's height and its turn are left as they are.
    pivot->transform().localPosition.x = player->transform().localPosition.x;
    pivot->transform().localPosition.z = player->transform().localPosition.z;
  }
}

void HomeScene::OnMapReady() {
  if (engine::GameObject* cover = panelLoadingScreen.get()) cover->setActive(false);
}

void HomeScene::OpenOnTop(const char* scene) {
  // Additive loading keeps the home scene and its map alive underneath.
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
