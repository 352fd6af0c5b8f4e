/*
 * Builds the inventory scene from top to bottom: header, character panel, counters, body slots
 * beside the attribute box, and the backpack. The positions hang on a few shared top edges, so
 * moving one section means checking its neighbours. The InventoryScene component is created early
 * and receives the body, backpack, details and character panels, through which it later updates
 * them.
 */
#include "components/CharAttributes.h"
#include "components/CurrencyCounters.h"
#include "components/Energy.h"
#include "components/LuckCoinValueComponent.h"
#include "components/PanelCharInfo.h"
#include "components/PanelInferior.h"
#include "components/inventory/BackpackAndChests.h"
#include "components/inventory/ItemDetailsInventory.h"
#include "components/inventory/ItensBody.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "scenes/inventory/InventoryScene.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

// Top edges on the canvas. The character panel is 192 high and ends at 310, the counters run from
// 318 to 398, and the body area starts at 410.
constexpr float CHAR_TOP = 118;
constexpr float COUNTERS_TOP = 318;
constexpr float BODY_TOP = 410;
constexpr float BACKPACK_TOP = 1100;

void addHeader(GameObject& canvas, InventoryScene& screen) {
  auto* s = &screen;
  Theme::addScreenHeader(canvas, Texts::GetValue("title_backpack"), [s] { s->CloseInventory(); });
}

// Energy with its bar and the time to the next point, golden keys, then gold, keys and gems.
void addCounters(GameObject& canvas) {
  GameObject& row = canvas.addChild("counters");
  // The row is split by shares of its width: energy 36%, golden keys 16%, currencies 48%. In a row
  // of 1000 they start at 0, 360 and 520, and the first two stop 16 short of the next.
  row.rect() = RectTransform{{0, 0}, {1, 0}, {30, COUNTERS_TOP}, {-30, COUNTERS_TOP + 80}};

  GameObject& energy = row.addChild("energy");
  energy.rect() = RectTransform{{0, 0}, {0.36f, 1}, {}, {-16, 0}};
  auto& display = energy.addComponent<Energy>();
  Theme::addPicture(energy, "icon", RectTransform{{0, 0}, {0, 1}, {0, 6}, {68, -6}},
                    engine::picture("Images/ui/energy"));
  GameObject& bar = energy.addChild("bar");
  bar.rect() = RectTransform{{0, 0}, {1, 1}, {76, 10}, {0, -10}};
  // The bar and its fill are for show only and let touches through.
  bar.addComponent<engine::Image>(engine::Color{24, 18, 22, 230}, 10).raycastTarget = false;
  GameObject& fill = bar.addChild("fill");
  fill.rect() = RectTransform::fill();
  auto& fillImage = fill.addComponent<engine::Image>(engine::Color{34, 98, 150, 255}, 10);
  fillImage.raycastTarget = false;
  // Energy's bar is the coloured fill, not the dark frame behind it.
  display.bar = &fillImage;
  display.lblenergy = &Theme::addLabel(bar, "lblenergy", RectTransform::fill(), "", 34);
  display.lblenergy->style.bold = true;
  // Tied to the bottom edge of the energy part, this label hangs below the bar, from 2 above that
  // edge to 30 under it.
  display.lblnext =
      &Theme::addLabel(energy, "lblnext", RectTransform{{0, 1}, {1, 1}, {76, -2}, {0, 30}}, "", 26, Theme::TEXT_DIM);

  GameObject& gkeys = row.addChild("golden-keys");
  gkeys.rect() = RectTransform{{0.36f, 0}, {0.52f, 1}, {}, {-16, 0}};
  Theme::addPicture(gkeys, "icon", RectTransform{{0, 0}, {0, 1}, {0, 6}, {68, -6}},
                    engine::picture("Images/ui/golden-key"));
  auto& value = Theme::addLabel(gkeys, "value", RectTransform{{0, 0}, {1, 1}, {80, 0}, {}}, "0", 40);
  value.style.horizontal = engine::Align::Start;
  value.gameObject().addComponent<LuckCoinValueComponent>();

  GameObject& currencies = row.addChild("currencies");
  currencies.rect() = RectTransform{{0.52f, 0}, {1, 1}, {}, {}};
  auto& inferior = currencies.addComponent<PanelInferior>();
  addCurrencyCounters(currencies, inferior, 1.0f / 3, 60);
}

void addAttributeBox(GameObject& canvas, InventoryScene& screen) {
  GameObject& box = canvas.addChild("attributeBox");
  box.rect() = RectTransform{{0, 0}, {1, 0}, {470, BODY_TOP + 10}, {-30, BODY_TOP + 660}};
  box.addComponent<engine::Image>(engine::Color{26, 20, 26, 255}, 20).raycastTarget = false;
  auto& attributes = box.addComponent<CharAttributes>();
  // The rows end 112 above the bottom of the box. The help button, 88 high and centred 60 above
  // the bottom, reaches up to 104, so 8 stay free between them.
  attributes.labels = addAttributeRows(box, RectTransform{{0, 0}, {1, 1}, {24, 16}, {-24, -112}});
  InventoryScene* s = &screen;
  Theme::addButton(box, "btnHelp", RectTransform::at({1, 1}, {88, 88}, {-64, -60}), "?").addListener([s] {
    s->AttributesHelpClick();
  });
}

}  // namespace

void buildInventoryScene(engine::Scene& scene) {
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& background = canvas.addChild("background");
  background.rect() = RectTransform::view();
  background.addComponent<engine::Image>(Theme::SCREEN);

  auto& screen = scene.createRoot("Script").addComponent<InventoryScene>();
  addHeader(canvas, screen);
  screen.charInfo = &addCharInfoPanel(canvas, RectTransform{{0, 0}, {1, 0}, {30, CHAR_TOP}, {-30, CHAR_TOP + 192}});
  addCounters(canvas);
  screen.body = &addItensBody(canvas, RectTransform{{0, 0}, {0, 0}, {40, BODY_TOP + 10}, {430, BODY_TOP + 670}});
  addAttributeBox(canvas, screen);
  // The backpack starts 10 below the end of the details panel, so it stays uncovered while details
  // are shown.
  screen.backpack = &addBackpackAndChests(canvas, RectTransform{{0, 0}, {1, 0}, {20, BACKPACK_TOP}, {-20, 1910}});
  // Added last because it shares its place with the body and the attribute box: it spans 410 to
  // 1090, over their 420 to 1080 and 420 to 1070.
  screen.details =
      &addItemDetailsPanel(canvas, RectTransform{{0, 0}, {1, 0}, {20, BODY_TOP}, {-20, BACKPACK_TOP - 10}});
}

}  // namespace gloomward
