#include "scenes/PendingScreen.h"

#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "ui/GameUtil.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

void buildPendingScreen(engine::Scene& scene, const std::string& title, bool closable) {
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& background = canvas.addChild("background");
  background.rect() = RectTransform::fill();
  background.addComponent<engine::Image>(Theme::SCREEN);
  auto& heading = Theme::addLabel(canvas, "title", RectTransform::band(160, 140), title, 84, Theme::TITLE);
  heading.style.bold = true;
  if (!closable) return;
  auto& close = Theme::addButton(canvas, "btnClose", RectTransform::at({1, 0}, {130, 130}, {-95, 95}), "",
                                 Theme::BUTTON_RED);
  close.addListener([] { GameUtil::GoHome(); });
  GameObject& icon = close.gameObject().addChild("icon");
  icon.rect() = RectTransform::fill(24);
  auto& image = icon.addComponent<engine::Image>();
  image.picture = engine::picture("Images/ui/close");
  image.raycastTarget = false;
}

}  // namespace gloomward
