/*
 * Asks the player how to pay for an NPC's level: with the listed items and gold, or with gems.
 * ShowPanelItems opens the panel, takes the input lock and passes texts, costs and two callbacks
 * to Set. The buttons only run those callbacks, so the payment itself is up to the caller. Close
 * gives the locks back and destroys the panel.
 */
#include "components/rewards/PanelItems.h"

#include <utility>

#include "components/ButtonPrice.h"
#include "components/rewards/LootItemList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "model/CurrencyType.h"
#include "model/Inventory.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

void PanelItems::Set(const std::string& titleText, const std::string& messageText, const NPCLevel& level,
                     std::function<void()> useItems, std::function<void()> useGems) {
  // Kept until a button is tapped. Either may be empty, and its button then does nothing.
  useItems_ = std::move(useItems);
  useGems_ = std::move(useGems);
  GameUtil::SetText(title.get(), titleText);
  GameUtil::SetText(message.get(), messageText);
  if (GameObject* list = rows.get()) {
    // Cleared first, so a second Set shows only the new costs.
    GameUtil::RemoveAllChildren(list);
    for (const NPCImprovementLoot& needed : level.price) {
      // Only the id is needed, since the row looks up picture, name and colour by it.
      ItemInventory item;
      item.id = needed.id;
      addLootRow(*list, item, needed.count);
    }
    // Gold comes after the items and is left out at 0: two kinds of item and 0 gold give two rows.
    if (level.gold > 0) addLootRow(*list, std::string(GOLD.id), level.gold);
  }
  // price2 is the price of the second way to pay; it is shown on the button and not as a row.
  if (auto* gems = gemButton.get()) gems->SetPrice(level.price2);
}

void PanelItems::UseItems() {
  // Tapping does not close the panel; if it should go away after paying, the callback has to see
  // to that.
  if (useItems_) useItems_();
}

void PanelItems::UseGems() {
  if (useGems_) useGems_();
}

void PanelItems::Close() {
  // Pairs with the Lock in ShowPanelItems. Destroying the panel without Close would leave that
  // lock in place.
  LockUtil::Unlock();
  LockUtil::UnlockMap();
  gameObject().destroy();
}

GameObject* ShowPanelItems(const std::string& title, const std::string& message, const NPCLevel& level,
                           std::function<void()> useItems, std::function<void()> useGems) {
  GameObject* panel = PanelUtil::ShowPanelByName("items-panel");
  if (!panel) return nullptr;
  // Taken only once the panel exists, because without one there would be no Close to release it.
  LockUtil::Lock();
  GameUtil::ZeroLocation(panel);
  if (auto* view = panel->getComponent<PanelItems>())
    view->Set(title, message, level, std::move(useItems), std::move(useGems));
  return panel;
}

void registerItemsPanelTemplate(engine::Templates& templates) {
  templates.add(std::string(PanelUtil::FOLDER) + "items-panel", [](GameObject& root) {
    root.rect() = RectTransform::fill();
    Theme::addBackdrop(root);
    GameObject& panel = Theme::addPanel(root, "panel", {900, 1300});
    // Title and message start empty, as their texts differ for each opening and come through Set.
    auto& title = Theme::addLabel(panel, "title", RectTransform::band(40, 110), "", 64, Theme::TITLE);
    title.style.bold = true;
    auto& message = Theme::addLabel(panel, "txtMessage", RectTransform::band(160, 100), "", 42, Theme::TEXT);
    GameObject& rows = panel.addChild("rows");
    rows.rect() = RectTransform{{0, 0}, {1, 1}, {60, 290}, {-60, -400}};
    rows.addComponent<engine::ScrollList>().spacing = 14;
    // The two ways to pay share one line, each anchored to its half. In the 900 wide panel this
    // button runs from 60 to 435 and the gem button from 465 to 840.
    auto& items = Theme::addButton(panel, "btnUseItems", RectTransform{{0, 1}, {0.5f, 1}, {60, -370}, {-15, -250}},
                                   Texts::GetValue("items_panel_use_items"), Theme::BUTTON_GREEN);
    ButtonPrice& gems = addPriceButton(panel, "btnUseGems", RectTransform{{0.5f, 1}, {1, 1}, {15, -370}, {-60, -250}},
                                       Theme::BUTTON_GREEN);
    auto& close = Theme::addButton(panel, "btnClose", RectTransform::at({0.5f, 1}, {480, 120}, {0, -110}),
                                   Texts::GetValue("result_close"), Theme::BUTTON_RED);
    close.cancel = true;
    auto& view = root.addComponent<PanelItems>();
    // Set and the listeners work through these references, so they are filled before the template
    // can be used.
    view.title = &title;
    view.message = &message;
    view.rows = &rows;
    view.gemButton = &gems;
    view.itemsButton = &items;
    PanelItems* self = &view;
    items.addListener([self] { self->UseItems(); });
    // The price button's tap is handled by the Button on the same object, which is looked up and
    // may be absent.
    if (auto* button = gems.gameObject().getComponent<engine::Button>())
      button->addListener([self] { self->UseGems(); });
    close.addListener([self] { self->Close(); });
  });
}

}  // namespace gloomward
