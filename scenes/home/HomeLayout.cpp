#include "components/CurrencyCounters.h"
#include "components/PanelCharInfo.h"
#include "components/PanelInferior.h"
#include "components/SchedulerOrchestrator.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "scenes/home/HomeScene.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

// The map view's place on the home screen: it draws the ground around the player's avatar
// and tells the home screen when it can be seen, once its first frame ran (after every start,
// so after the home screen put up its loading cover). Touches on it are no interface touches.
class MapView : public engine::Component {
 public:
  engine::Ref<HomeScene> home;
  void update() override {
    if (reported_) return;
    reported_ = true;
    if (HomeScene* h = home.get()) h->OnMapReady();
  }

 private:
  bool reported_ = false;
};

// A square button showing a picture, with a small caption below it.
engine::Button& addIconButton(GameObject& parent, const std::string& name, const RectTransform& rect,
                              std::string_view icon, const std::string& caption) {
  auto& button = Theme::addButton(parent, name, rect, "");
  Theme::addPicture(button.gameObject(), "icon", RectTransform{{0, 0}, {1, 1}, {22, 14}, {-22, -44}}, icon);
  if (auto* text = Theme::buttonCaption(button.gameObject())) {
    text->text = caption;
    text->style.size = 26;
    text->style.shrinkToFit = true;  // "Recompensas" is wider than its button
    text->style.vertical = engine::Align::End;
    text->gameObject().rect() = RectTransform{{0, 0}, {1, 1}, {4, 0}, {-4, -14}};
  }
  return button;
}

void addMap(GameObject& canvas, HomeScene& home) {
  GameObject& map = canvas.addChild("map");
  map.rect() = RectTransform::view();
  auto& ground = map.addComponent<engine::Image>(engine::Color{22, 34, 28, 255});
  ground.raycastTarget = false;
  Theme::addPicture(map, "ground", RectTransform::at({0.5f, 0.5f}, {1000, 1000}),
                    engine::picture("Images/ui/map-grid"));
  Theme::addPicture(map, "avatar", RectTransform::at({0.5f, 0.5f}, {170, 170}), engine::picture("Images/ui/avatar"));
  map.addComponent<MapView>().home = &home;
}

void addTopBar(GameObject& canvas, HomeScene& home) {
  GameObject& bar = canvas.addChild("topBar");
  bar.rect() = RectTransform::band(0, 300);
  bar.addComponent<engine::Image>(engine::Color{20, 14, 18, 225});
  home.charInfo = &addCharInfoPanel(bar, RectTransform{{0, 0}, {1, 0}, {30, 22}, {-30, 214}});

  GameObject& counters = bar.addChild("counters");
  counters.rect() = RectTransform{{0, 0}, {1, 0}, {30, 224}, {-30, 290}};
  auto& inferior = bar.addComponent<PanelInferior>();
  addCurrencyCounters(counters, inferior, 0.3f, 70);
  HomeScene* h = &home;
  auto& buyGem = Theme::addButton(counters, "btnBuyGem", RectTransform::at({1, 0.5f}, {88, 88}, {-44, 0}), "+",
                                  Theme::BUTTON_GREEN);
  buyGem.addListener([h] { h->BuyGemClick(); });
}

void addMenus(GameObject& canvas, HomeScene& home) {
  using Texts = MultilanguageRepository;
  HomeScene* h = &home;
  GameObject& side = canvas.addChild("sideMenu");
  side.rect() = RectTransform{{1, 0}, {1, 0}, {-170, 330}, {-30, 330 + 3 * 160}};
  const struct {
    const char* name;
    std::string_view icon;
    void (HomeScene::*click)();
  } sideButtons[] = {{"btnFriends", engine::picture("Images/ui/friends"), &HomeScene::FriendsClick},
                     {"btnRanking", engine::picture("Images/ui/ranking"), &HomeScene::RankingClick},
                     {"btnConfig", engine::picture("Images/ui/settings"), &HomeScene::ConfigClick}};
  for (int i = 0; i < 3; ++i) {
    auto& b = addIconButton(side, sideButtons[i].name, RectTransform::band(static_cast<float>(i) * 160, 140),
                            sideButtons[i].icon, "");
    b.addListener([h, click = sideButtons[i].click] { (h->*click)(); });
  }

  GameObject& menu = canvas.addChild("menu");
  menu.rect() = RectTransform::band(-10, 190, 10);
  menu.addComponent<engine::Image>(engine::Color{20, 14, 18, 225}, 24);
  const struct {
    const char* name;
    std::string_view icon;
    const char* caption;
    void (HomeScene::*click)();
  } menuButtons[] = {
      {"btnBackpack", engine::picture("Images/ui/inventory"), "menu_backpack", &HomeScene::BackpackClick},
      {"btnSkills", engine::picture("Images/ui/skills"), "menu_skills", &HomeScene::SkillsClick},
      {"btnRewards", engine::picture("Images/ui/rewards"), "menu_rewards", &HomeScene::RewardsClick},
      {"btnArena", engine::picture("Images/ui/arena"), "menu_arena", &HomeScene::ArenaClick},
      {"btnAdventure", engine::picture("Images/ui/adventure"), "menu_adventure", &HomeScene::AdventureClick},
      {"btnShop", engine::picture("Images/ui/gem-shop"), "menu_shop", &HomeScene::ShopClick}};
  constexpr int COUNT = 6;
  for (int i = 0; i < COUNT; ++i) {
    float left = static_cast<float>(i) / COUNT;
    auto& b =
        addIconButton(menu, menuButtons[i].name, RectTransform{{left, 0}, {left + 1.0f / COUNT, 1}, {8, 12}, {-8, -12}},
                      menuButtons[i].icon, Texts::GetValue(menuButtons[i].caption));
    b.addListener([h, click = menuButtons[i].click] { (h->*click)(); });
  }
}

void addLoadingCover(GameObject& canvas, HomeScene& home) {
  GameObject& cover = canvas.addChild("panelLoadingScreen");
  cover.rect() = RectTransform::view();
  cover.addComponent<engine::Image>(Theme::SCREEN);
  Theme::addPicture(cover, "hourglass", RectTransform::at({0.5f, 0.5f}, {160, 160}),
                    engine::picture("Images/ui/hourglass"));
  home.panelLoadingScreen = &cover;
}

}  // namespace

void buildHomeScene(engine::Scene& scene) {
  // Energy and tickets regenerate from the first screen of a loaded character onwards.
  scene.createRoot("SchedulerOrchestrator").addComponent<SchedulerOrchestrator>();
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& script = scene.createRoot("Script");
  auto& home = script.addComponent<HomeScene>();
  addMap(canvas, home);
  addTopBar(canvas, home);
  addMenus(canvas, home);
  addLoadingCover(canvas, home);
}

}  // namespace gloomward
