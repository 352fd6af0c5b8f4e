/*
 * Shows chests in two tabbed lists together with the amounts the player holds. buildRewardsScene
 * creates the widgets and stores them in the RewardsScene fields, and start then fills the lists
 * and writes the texts. RefreshHeld runs again at each VALUES_UPDATED event until onDestroy ends
 * the listening.
 */
#include "scenes/rewards/RewardsScene.h"

#include "components/rewards/ChestItemList.h"
#include "components/rewards/LevelLocker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "repository/CharRepository.h"
#include "repository/RewardRepository.h"
#include "ui/EventManager.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelTabs.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

// Empties the list before adding rows, so a second call does not double them. Chests with an
// npcLevel of 0 or less get no row.
void fill(GameObject* list, const std::vector<const ChestDetails*>& chests) {
  if (!list) return;
  GameUtil::RemoveAllChildren(list);
  for (const ChestDetails* chest : chests)
    if (chest->npcLevel > 0) addChestRow(*list, *chest);
}

}  // namespace

void RewardsScene::start() {
  LockUtil::LockMap();
  FillChests();
  GameUtil::SetText(level.get(), Texts::GetValue("rewards_rachel_level", GetLevelNPC(ChestItemList::RACHEL)));
  // Called once directly, since the listener added next reacts only to later updates.
  RefreshHeld();
  EventManager::StartListening(EventManager::VALUES_UPDATED, this, &RewardsScene::RefreshHeld);
}

void RewardsScene::onDestroy() {
  EventManager::StopListening(EventManager::VALUES_UPDATED, this, &RewardsScene::RefreshHeld);
}

void RewardsScene::FillChests() {
  fill(keyChests.get(), RewardRepository::GetChestsKeys());
  fill(goldenKeyChests.get(), RewardRepository::GetChestsGoldenKey());
}

void RewardsScene::RefreshHeld() {
  const PlayerChar* character = CharRepository::GetPlayerChar();
  // Without a player character the label keeps its last text.
  if (!character) return;
  GameUtil::SetText(held.get(), Texts::GetValue("rewards_held", character->k, character->luckcoin));
}

void RewardsScene::CloseClick() {
  if (LockUtil::locked) return;
  GameUtil::GoHome();
}

namespace {

// Returns the image that covers the button, not the button itself, because PanelTabs works with it
// as tab1 or tab2. The image does not take part in raycasts, so taps go to the button that carries
// the listener.
engine::Image& addTab(GameObject& parent, const std::string& name, const RectTransform& rect, const std::string& text,
                      std::function<void()> click) {
  auto& button = Theme::addButton(parent, name, rect, text);
  button.addListener(std::move(click));
  GameObject& lit = button.gameObject().addChild("lit");
  lit.rect() = RectTransform::fill();
  auto& image = lit.addComponent<engine::Image>(PanelTabs::disabledColor, 12);
  image.raycastTarget = false;
  return image;
}

GameObject& addList(GameObject& canvas, const std::string& name) {
  GameObject& list = canvas.addChild(name);
  // Both lists get this same rectangle, 30 below the tabs that end at 440, so only one of them
  // should be visible at a time.
  list.rect() = RectTransform{{0, 0}, {1, 1}, {40, 470}, {-40, -40}};
  list.addComponent<engine::ScrollList>().spacing = 24;
  return list;
}

}  // namespace

void buildRewardsScene(engine::Scene& scene) {
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& background = canvas.addChild("background");
  background.rect() = RectTransform::view();
  background.addComponent<engine::Image>(Theme::SCREEN);
  auto& screen = scene.createRoot("Script").addComponent<RewardsScene>();
  RewardsScene* self = &screen;
  Theme::addScreenHeader(canvas, Texts::GetValue("title_rewards"), [self] { self->CloseClick(); });
  Theme::addPicture(canvas, "rachel", RectTransform::at({0, 0}, {150, 150}, {120, 210}),
                    engine::picture("Images/ui/rewards"));
  auto& level =
      Theme::addLabel(canvas, "txtLevel", RectTransform{{0, 0}, {1, 0}, {220, 140}, {-40, 210}}, "", 46, Theme::TITLE);
  level.style.horizontal = engine::Align::Start;
  auto& held =
      Theme::addLabel(canvas, "txtHeld", RectTransform{{0, 0}, {1, 0}, {220, 210}, {-40, 280}}, "", 40, Theme::TEXT);
  held.style.horizontal = engine::Align::Start;
  auto& tabs = canvas.addComponent<PanelTabs>();
  // The tab listeners outlive this function, so they copy this pointer to the component.
  PanelTabs* t = &tabs;
  tabs.tab1 = &addTab(canvas, "tabKeys", RectTransform{{0, 0}, {0.5f, 0}, {40, 320}, {-10, 440}},
                      Texts::GetValue("rewards_tab_keys"), [t] { t->TabClick(1); });
  tabs.tab2 = &addTab(canvas, "tabGoldenKeys", RectTransform{{0.5f, 0}, {1, 0}, {10, 320}, {-40, 440}},
                      Texts::GetValue("rewards_tab_golden_keys"), [t] { t->TabClick(2); });
  GameObject& keys = addList(canvas, "panelKeys");
  GameObject& golden = addList(canvas, "panelGoldenKeys");
  // The numbers have to stay aligned: tab1, TabClick(1) and panel1 belong to the chests for keys,
  // and the 2s to those for golden keys.
  tabs.panel1 = &keys;
  tabs.panel2 = &golden;
  // The same two objects serve PanelTabs as panels and FillChests as the lists to fill.
  screen.keyChests = &keys;
  screen.goldenKeyChests = &golden;
  screen.level = &level;
  screen.held = &held;
}

}  // namespace gloomward
