#include "scenes/PendingScreen.h"

#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "ui/LockUtil.h"
#include "ui/PanelInferior.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

namespace {

// A screen opened on top of the map holds the map lock while it is open.
class LockMapOnStart : public engine::Component {
 public:
  void start() override { LockUtil::LockMap(); }
};

// The lower menu bar: gold, keys and gems, and the button back home.
void addLowerBar(GameObject& canvas) {
  GameObject& bar = canvas.addChild("panelInferior");
  bar.rect() = RectTransform::band(-10, 170, 10);
  bar.addComponent<engine::Image>(engine::Color{20, 14, 18, 235}, 24);
  auto& inferior = bar.addComponent<PanelInferior>();
  const std::pair<const char*, std::string_view> kinds[] = {{"gold", engine::picture("Images/ui/gold")},
                                                            {"keys", engine::picture("Images/ui/keys")},
                                                            {"gems", engine::picture("Images/ui/gems")}};
  for (int i = 0; i < 3; ++i) {
    float left = 0.25f * static_cast<float>(i);
    GameObject& cell = bar.addChild(kinds[i].first);
    cell.rect() = RectTransform{{left, 0}, {left + 0.25f, 1}, {20, 30}, {-10, -30}};
    GameObject& icon = cell.addChild("icon");
    icon.rect() = RectTransform{{0, 0}, {0, 1}, {0, 0}, {90, 0}};
    auto& picture = icon.addComponent<engine::Image>();
    picture.picture = std::string(kinds[i].second);
    picture.raycastTarget = false;
    auto& value = Theme::addLabel(cell, "value", RectTransform{{0, 0}, {1, 1}, {100, 0}, {0, 0}}, "0", 40);
    value.style.horizontal = engine::Align::Start;
    (i == 0 ? inferior.gold : i == 1 ? inferior.keys : inferior.gems) = &value;
  }
  PanelInferior* p = &inferior;
  auto& close = Theme::addButton(bar, "btnClose", RectTransform{{0.75f, 0}, {1, 1}, {30, 25}, {-30, -25}}, "",
                                 Theme::BUTTON_RED);
  close.addListener([p] { p->Close(); });
  GameObject& icon = close.gameObject().addChild("icon");
  icon.rect() = RectTransform{{0, 0}, {1, 1}, {60, 14}, {-60, -24}};
  auto& image = icon.addComponent<engine::Image>();
  image.picture = engine::picture("Images/ui/close");
  image.raycastTarget = false;
}

}  // namespace

void buildPendingScreen(engine::Scene& scene, const std::string& title, bool closable) {
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& background = canvas.addChild("background");
  background.rect() = RectTransform::fill();
  background.addComponent<engine::Image>(Theme::SCREEN);
  auto& heading = Theme::addLabel(canvas, "title", RectTransform::band(160, 140), title, 84, Theme::TITLE);
  heading.style.bold = true;
  if (!closable) return;
  scene.createRoot("Script").addComponent<LockMapOnStart>();
  addLowerBar(canvas);
}

}  // namespace gloomward
