/*
 * Builds the home scene in code: the map with its avatar and camera, then the bars, buttons and
 * loading cover on the canvas. One HomeScene component is the meeting point: the builders store in
 * it the objects it works with later, and the buttons call its methods. The map comes first
 * because it makes the camera pivot, which the compass takes from the HomeScene component. The
 * cover is added last, over everything else on the canvas.
 */
#include "components/CurrencyCounters.h"
#include "components/PanelCharInfo.h"
#include "components/PanelInferior.h"
#include "components/SchedulerOrchestrator.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "map/AvatarDrag.h"
#include "map/CameraRotation.h"
#include "map/DayNight.h"
#include "map/PositionWithLocationProvider.h"
#include "map/QuadrantsProvider.h"
#include "map/RotateWithCamera.h"
#include "platform/map/MapView.h"
#include "platform/map/WorldSprite.h"
#include "rules/Quadrants.h"
#include "scenes/home/CompassNeedle.h"
#include "scenes/home/HomeScene.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr float AVATAR_SIZE = 7;           // world units
constexpr float CAMERA_START_HEIGHT = 30;  // world units, the middle of the zoom
constexpr engine::Color REACH_RING{110, 190, 255, 45};

// A square button showing a picture, with a small caption below it.
engine::Button& addIconButton(GameObject& parent, const std::string& name, const RectTransform& rect,
                              std::string_view icon, const std::string& caption) {
  auto& button = Theme::addButton(parent, name, rect, "");
  // The picture stops 44 above the bottom edge to leave room for the caption. On a side button of
  // 140 by 140 that gives it 96 by 82.
  Theme::addPicture(button.gameObject(), "icon", RectTransform{{0, 0}, {1, 1}, {22, 14}, {-22, -44}}, icon);
  // The button was made with an empty text, so its caption is filled and styled here, then
  // stretched over the button and aligned to the end, which puts the words under the picture.
  if (auto* text = Theme::buttonCaption(button.gameObject())) {
    text->text = caption;
    text->style.size = 26;
    text->style.shrinkToFit = true;  // "Recompensas" is wider than its button
    text->style.vertical = engine::Align::End;
    text->gameObject().rect() = RectTransform{{0, 0}, {1, 1}, {4, 0}, {-4, -14}};
  }
  return button;
}

// The map: the view filling the window, the markers root, the avatar with its reach ring and
// follower, the camera pivot and camera, the refresh and the light.
void addMap(engine::Scene& scene, GameObject& canvas, HomeScene& home) {
  GameObject& map = canvas.addChild("map");
  map.rect() = RectTransform::view();
  auto& view = map.addComponent<platform::MapView>();
  // The view's grid uses the same quadrant size as the rules, so the two cannot drift apart.
  view.gridDegrees = static_cast<float>(Q_SIZE);
  view.markersRoot = &scene.createRoot("monsters");

  // The avatar is a root of the scene, not a child of the map widget; the view reaches it through
  // its avatar reference.
  GameObject& player = scene.createRoot("Player");
  auto& figure = player.addComponent<platform::WorldSprite>();
  figure.picture = engine::picture("Images/ui/avatar");
  figure.size = AVATAR_SIZE;
  figure.ringColor = REACH_RING;
  view.avatar = &player;
  auto& follower = player.addComponent<PositionWithLocationProvider>();
  follower._map = &view;
  auto& drag = player.addComponent<AvatarDrag>();
  drag.map = &view;
  drag.avatar = &player;

  // The camera is a child of the pivot and is only raised above it. Turning the pivot therefore
  // swings the camera about the pivot's position, which HomeScene::update keeps on the avatar.
  GameObject& pivot = scene.createRoot("CameraPivot");
  GameObject& camera = pivot.addChild("Camera");
  camera.transform().localPosition.y = CAMERA_START_HEIGHT;
  view.cameraPivot = &pivot;
  view.camera = &camera;
  auto& rotation = pivot.addComponent<CameraRotation>();
  rotation.cameraNode = &pivot;
  rotation.camera = &camera;
  rotation.map = &view;
  // Rotation is given the drag component of the avatar, so the drag has to be created before it.
  rotation.avatarDrag = &drag;

  auto& provider = scene.createRoot("QuadrantsProvider").addComponent<QuadrantsProvider>();
  provider.map = &view;
  // The provider's camera is the pivot, not the camera node: the pivot is what moves over the
  // ground.
  provider.camera = &pivot;
  provider.player = &player;
  map.addComponent<DayNight>().mapLight = &view;

  // Kept for HomeScene's start and update, and the pivot also for addCompass.
  home.map = &view;
  home.avatar = &player;
  home.cameraPivot = &pivot;
}

// The compass at the right edge: its needle turns with the view; a tap turns the view north.
void addCompass(GameObject& canvas, HomeScene& home) {
  // Centred 100 from the right edge and 140 wide, it spans 170 to 30 from that edge, the same
  // column as the side menu. Its top at 830 clears the menu's end at 810 by 20.
  auto& button = Theme::addButton(canvas, "btnNorth", RectTransform::at({1, 0}, {140, 140}, {-100, 900}), "");
  Theme::addPicture(button.gameObject(), "dial", RectTransform::fill(10), engine::picture("Images/ui/north"));
  GameObject& needle = button.gameObject().addChild("needle");
  needle.rect() = RectTransform::fill(18);
  needle.addComponent<CompassNeedle>();
  // The needle and the reset both work on the pivot, so home.cameraPivot must be set before this
  // function runs.
  needle.addComponent<RotateWithCamera>().camera = home.cameraPivot;
  auto& reset = button.gameObject().addComponent<ResetCompass>();
  reset.camera = home.cameraPivot;
  // The listener holds a reference to a component on the button's own object, so the two share one
  // lifetime.
  button.addListener([&reset] { reset.ResetCamera(); });
}

void addTopBar(GameObject& canvas, HomeScene& home) {
  GameObject& bar = canvas.addChild("topBar");
  bar.rect() = RectTransform::band(0, 300);
  bar.addComponent<engine::Image>(engine::Color{20, 14, 18, 225});
  // The character panel takes 22 to 214 and the counters 224 to 290, which fits the bar's height
  // of 300. A taller panel here means moving the counters and the bar's end too.
  home.charInfo = &addCharInfoPanel(bar, RectTransform{{0, 0}, {1, 0}, {30, 22}, {-30, 214}});

  GameObject& counters = bar.addChild("counters");
  counters.rect() = RectTransform{{0, 0}, {1, 0}, {30, 224}, {-30, 290}};
  auto& inferior = bar.addComponent<PanelInferior>();
  addCurrencyCounters(counters, inferior, 0.3f, 70);
  // A pointer is copied into the listeners, since they run long after this function has returned.
  HomeScene* h = &home;
  auto& buyGem = Theme::addButton(counters, "btnBuyGem", RectTransform::at({1, 0.5f}, {88, 88}, {-44, 0}), "+",
                                  Theme::BUTTON_GREEN);
  buyGem.addListener([h] { h->BuyGemClick(); });
}

void addMenus(GameObject& canvas, HomeScene& home) {
  using Texts = MultilanguageRepository;
  HomeScene* h = &home;
  GameObject& side = canvas.addChild("sideMenu");
  // Three rows of 160, each a button of 140 with a gap of 20. A fourth button needs a new table
  // row, a higher loop limit and a taller menu.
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
    // The method pointer is copied out of the table, which is a local and gone by the time of the
    // first tap.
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
  // Has to match the rows of the table: it sets both how many buttons are made and how wide each
  // is. The third button, i = 2, runs from 2/6 to 3/6 of the menu's width, less 8 on either side.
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
  // The HomeScene component is created before the builders run, because they fill its references
  // and bind buttons to it.
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& script = scene.createRoot("Script");
  auto& home = script.addComponent<HomeScene>();
  addMap(scene, canvas, home);
  addTopBar(canvas, home);
  addMenus(canvas, home);
  addCompass(canvas, home);
  addLoadingCover(canvas, home);
}

}  // namespace gloomward
