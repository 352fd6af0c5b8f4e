#include "scenes/PendingScreen.h"

#include "components/CurrencyCounters.h"
#include "components/PanelInferior.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "ui/DialogUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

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
  // Added before the counters, which are given a reference to it.
  auto& inferior = bar.addComponent<PanelInferior>();
  GameObject& counters = bar.addChild("counters");
  // The counters take the left three quarters of the bar and the close button the rest; both
  // rectangles split at 0.75, so change them together.
  counters.rect() = RectTransform{{0, 0}, {0.75f, 1}, {20, 30}, {0, -30}};
  addCurrencyCounters(counters, inferior, 1.0f / 3, 90);
  PanelInferior* p = &inferior;
  auto& close =
      Theme::addButton(bar, "btnClose", RectTransform{{0.75f, 0}, {1, 1}, {30, 25}, {-30, -25}}, "", Theme::BUTTON_RED);
  close.addListener([p] { p->Close(); });
  close.cancel = true;
  GameObject& icon = close.gameObject().addChild("icon");
  icon.rect() = RectTransform{{0, 0}, {1, 1}, {60, 14}, {-60, -24}};
  auto& image = icon.addComponent<engine::Image>();
  image.picture = engine::picture("Images/ui/close");
  // The icon lies over the button, so it must not take the pointer hits meant for it.
  image.raycastTarget = false;
}

// Tells the player the screen is not there yet, rather than leaving it empty.
void addPendingNote(GameObject& parent, const RectTransform& rect) {
  Theme::addLabel(parent, "txtPending", rect, Texts::GetValue("pending_screen"), 46, Theme::TEXT);
}

}  // namespace

void buildPendingScreen(engine::Scene& scene, const std::string& titleKey, bool closable) {
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& background = canvas.addChild("background");
  background.rect() = RectTransform::view();
  background.addComponent<engine::Image>(Theme::SCREEN);
  auto& heading =
      Theme::addLabel(canvas, "title", RectTransform::band(160, 140), Texts::GetValue(titleKey), 84, Theme::TITLE);
  heading.style.bold = true;
  // A screen that cannot be closed ends here, with background and title only: no note, no map lock
  // and no lower bar.
  if (!closable) return;
  addPendingNote(canvas, RectTransform::at({0.5f, 0.5f}, {900, 300}));
  scene.createRoot("Script").addComponent<LockMapOnStart>();
  addLowerBar(canvas);
}

}  // namespace gloomward

namespace gloomward {

void registerPendingPanel(engine::Templates& templates, const std::string& name, const std::string& titleKey) {
  // The template is built after this call has returned, so the key is captured by value. The text
  // is looked up at each build, not at registration.
  templates.add(PanelUtil::FOLDER + name, [titleKey](GameObject& root) {
    root.rect() = RectTransform::fill();
    Theme::addBackdrop(root);
    GameObject& panel = Theme::addPanel(root, "panel", {900, 700});
    auto& heading =
        Theme::addLabel(panel, "title", RectTransform::band(40, 100), Texts::GetValue(titleKey), 64, Theme::TITLE);
    heading.style.bold = true;
    // In the 900 by 700 panel these insets leave 780 by 330 for the note, between the title and
    // the button.
    addPendingNote(panel, RectTransform{{0, 0}, {1, 1}, {60, 170}, {-60, -200}});
    GameObject* self = &root;
    auto& close = Theme::addButton(panel, "btnClose", RectTransform::at({0.5f, 1}, {420, 130}, {0, -110}),
                                   Texts::GetValue(DialogUtil::OKAY), Theme::BUTTON_RED);
    close.cancel = true;
    close.addListener([self] {
      // Unlocking comes first because destroying the root also takes down the button that owns
      // this listener.
      LockUtil::UnlockMap();
      self->destroy();
    });
  });
}

}  // namespace gloomward
