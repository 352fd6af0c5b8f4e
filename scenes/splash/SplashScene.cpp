/*
 * Builds the first screen: background, title, two corner buttons, version line and login panels.
 * The controllers sit together on the "Script" object: SplashScene fills in the version,
 * GloomwardAuth drives the login, and LocationPermission is handed to it. TimeOffline gets a root
 * object of its own.
 */
#include "scenes/splash/SplashScene.h"

#include "boot/GloomwardAuth.h"
#include "boot/LocationPermission.h"
#include "boot/TimeOffline.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "scenes/splash/LoginPanels.h"
#include "ui/LogDialog.h"
#include "ui/MultilanguageRepository.h"
#include "ui/MusicSingleton.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"
#include "ui/VersionUtil.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

void SplashScene::awake() {
  MultilanguageRepository::LoadXML();
  MusicSingleton::Create();
}

void SplashScene::start() {
  // The reference can be empty, in which case no version is shown.
  if (auto* label = txtVersion.get())
    label->text = MultilanguageRepository::GetValue("version_label", std::string(VersionUtil::VERION));
}

namespace {

// The three parts share the anchor at 0.3 of the height and are set apart by shifts. The logo
// reaches 210 below that point, and the title, 160 high and shifted by 290, begins at 290 - 80 =
// 210, right under it.
void addTitle(GameObject& canvas) {
  GameObject& logo = canvas.addChild("logo");
  logo.rect() = RectTransform::at({0.5f, 0.3f}, {420, 420});
  auto& picture = logo.addComponent<engine::Image>();
  picture.picture = engine::picture("Images/ui/logo");
  picture.raycastTarget = false;

  auto& title = Theme::addLabel(canvas, "title", RectTransform::at({0.5f, 0.3f}, {1000, 160}, {0, 290}),
                                MultilanguageRepository::GetValue("game_title"), 120, Theme::TITLE);
  title.style.bold = true;
  Theme::addLabel(canvas, "tagline", RectTransform::at({0.5f, 0.3f}, {1000, 80}, {0, 390}),
                  MultilanguageRepository::GetValue("splash_tagline"), 46, Theme::TEXT_DIM);
}

// The shift moves the centre of a 130-unit button away from its corner: 95 - 65 leaves a margin of
// 30 to both edges.
void addCornerButton(GameObject& canvas, const std::string& name, engine::Vec2 anchor, engine::Vec2 shift,
                     std::string_view icon, std::function<void()> action) {
  auto& button = Theme::addButton(canvas, name, RectTransform::at(anchor, {130, 130}, shift), "");
  button.addListener(std::move(action));
  GameObject& picture = button.gameObject().addChild("icon");
  picture.rect() = RectTransform::fill(22);
  // Lifts the lower edge by another 8, so the icon sits slightly above the middle of the button.
  picture.rect().offsetMax.y -= 8;
  auto& image = picture.addComponent<engine::Image>();
  image.picture = std::string(icon);
  // The icon covers the button; without this it could catch the taps meant for the button beneath.
  image.raycastTarget = false;
}

}  // namespace

void buildSplashScene(engine::Scene& scene) {
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& background = canvas.addChild("background");
  background.rect() = RectTransform::view();
  background.addComponent<engine::Image>(Theme::SCREEN);
  addTitle(canvas);

  addCornerButton(canvas, "btnSettings", {1, 0}, {-95, 95}, engine::picture("Images/ui/settings"),
                  [] { PanelUtil::ShowPanelSettings(); });
  addCornerButton(canvas, "btnLog", {0, 0}, {95, 95}, engine::picture("Images/ui/log"),
                  [] { LogButton::OpenLogDialog(); });

  // Left empty here, because SplashScene::start() writes the text through txtVersion.
  auto& version = Theme::addLabel(canvas, "txtVersion", RectTransform::band(-40, 60), "", 34, Theme::TEXT_DIM);
  scene.createRoot("TimeOffline").addComponent<TimeOffline>();
  GameObject& script = scene.createRoot("Script");
  script.addComponent<SplashScene>().txtVersion = &version;
  auto& auth = script.addComponent<GloomwardAuth>();
  auth.permission = &script.addComponent<LocationPermission>();
  // Comes last, since the panels bind their handlers to the auth component made above.
  buildLoginPanels(canvas, auth);
}

}  // namespace gloomward
