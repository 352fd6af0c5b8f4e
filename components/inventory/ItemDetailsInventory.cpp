/*
 * Shows one item in a panel and sells or uses it. ShowDetails stores the item and its slot id, and
 * fill writes them into the labels and decides which of them and which buttons are visible.
 * SellClick and ConsumeItem act on that stored pair: they take the screen lock, have the views
 * object remove the picture and release the lock in the service's callback. In floating mode,
 * pointer events open, move and close the panel instead. addItemDetailsPanel builds the widgets
 * and connects the buttons.
 */
#include "components/inventory/ItemDetailsInventory.h"

#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "rules/ItemAttribute.h"
#include "rules/ItemGrowth.h"
#include "rules/ItemTypes.h"
#include "services/CharLevel.h"
#include "services/CharService.h"
#include "services/InventorySync.h"
#include "services/ItemInstance.h"
#include "services/ItemQueries.h"
#include "services/ItemService.h"
#include "services/ShopService.h"
#include "ui/ColorUtil.h"
#include "ui/DialogUtil.h"
#include "ui/EventManager.h"
#include "ui/GameSession.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

constexpr float SELL_DIALOG_HEIGHT = 800;
constexpr int32_t QUICK_SALE_RARE_LEVEL = 8;
// Listeners are added and removed under this same key, so awake and onDestroy must agree on it.
constexpr const char* FLOATING_KEY = "floating-details";
constexpr float FLOATING_SHIFT = 50;

std::string upper(std::string text) {
  // The cast is needed because toupper is undefined for negative char values other than EOF.
  // Conversion goes byte by byte.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Switches the label on again, since an earlier item may have hidden it, and sets the colour each
// time so that none is left over.
void show(engine::Label* label, const std::string& text, engine::Color color = Theme::TEXT) {
  GameUtil::SetActive(label, true);
  if (!label) return;
  label->text = text;
  label->style.color = color;
}

std::string bonusText(const ItemInventory& item) {
  // No bonuses means no heading either, just an empty text.
  if (item.s.empty()) return "";
  std::string text = Texts::GetValue("bonus") + "\n";
  for (const std::string& secondary : item.s) {
    const ItemAttribute attribute(secondary);
    text += attribute.GetNameSecondary() + ": " + std::to_string(attribute.value) + " \n";
  }
  return text;
}

// Poor and common items, and rare ones from level 8, are sold without asking.
bool sellsAtOnce(const ItemInventory& item) {
  const int32_t rarity = GetDetails(item).r;
  // Rarity 3 at level 7 still asks and at level 8 does not; rarity 4 and above asks at any level.
  return rarity <= 2 || (rarity == 3 && GetLv(CharService::GetPlayerChar()) >= QUICK_SALE_RARE_LEVEL);
}

}  // namespace

// Floating mode and the close button are settled here and not looked at again in fill, so their
// flags must be set before this runs.
void ItemDetailsInventory::awake() {
  gameObject().setActive(false);
  GameUtil::SetActive(btnSell.get(), showButtonSell);
  GameUtil::SetActive(btnClose.get(), showButtonClose);
  if (!floatingPanelDetails) return;
  EventManager::StartListening(EventManager::ITEM_POINTER_DOWN, this, FLOATING_KEY, [this] {
    // The panel is placed before it is shown. It starts centred on the finger and moves 50 to the
    // right with the first move event.
    followFinger(0);
    gameObject().setActive(true);
  });
  EventManager::StartListening(EventManager::ITEM_POINTER_UP, this, FLOATING_KEY, [this] { CloseDetails(); });
  EventManager::StartListening(EventManager::ITEM_MOVE, this, FLOATING_KEY, [this] { followFinger(FLOATING_SHIFT); });
}

// The listeners hold a plain pointer to this panel, so they must not outlive it.
void ItemDetailsInventory::onDestroy() {
  for (const char* event : {EventManager::ITEM_POINTER_DOWN, EventManager::ITEM_POINTER_UP, EventManager::ITEM_MOVE})
    EventManager::StopListening(event, this, FLOATING_KEY);
}

void ItemDetailsInventory::followFinger(float shift) {
  engine::GameObject* parent = gameObject().parent();
  if (!parent) return;
  const engine::Vec2 finger = engine::Engine::current().input().pointerPosition();
  const engine::Rect& area = parent->worldRect();
  // Resolved here: a hidden panel has not been laid out yet.
  const engine::Rect own = gameObject().rect().resolve(area);
  const engine::Vec2 size{own.w, own.h};
  // Replaces whatever anchors the panel had with a fixed size placed from the parent's corner.
  // With the finger at x 500, the parent at 100 and a shift of 50, the centre lies at 450 inside
  // the parent.
  gameObject().rect() = RectTransform::at({0, 0}, size, {finger.x - area.x + shift, finger.y - area.y});
}

// An empty slot id makes the panel for viewing only: the sell button is hidden, and SellClick and
// ConsumeItem return at once.
void ItemDetailsInventory::ShowDetails(const ItemInventory& item) { ShowDetails(item, ""); }

void ItemDetailsInventory::ShowDetails(const ItemInventory& item, const std::string& slotId) {
  // The panel keeps its own copy, so a later change in the inventory shows only after another
  // ShowDetails. Both fields must be set before fill reads them.
  item_ = item;
  slotId_ = slotId;
  fill();
  gameObject().setActive(true);
  gameObject().setAsLastSibling();
}

// The panel is reused from item to item, so each optional label is either shown or hidden here;
// leaving out a branch would keep the previous item's text.
void ItemDetailsInventory::fill() {
  const ItemDetails& details = GetDetails(item_);
  const RarityType& rarity = GetRarity(details);
  if (engine::Image* image = picture.get()) {
    image->picture = GetSprite(details);
    image->color = GetColor(details);
  }
  show(txtName.get(), GetName(item_), rarity.color);
  // Zero or less means no requirement and no line. Otherwise the line is red when the level is not
  // reached.
  const int32_t required = GetLevelMininum(item_);
  if (required > 0)
    show(txtRequiredLevel.get(), Texts::GetValue("required_level", required),
         HasLevel(item_) ? ColorUtil::white : ColorUtil::red);
  else
    GameUtil::SetActive(txtRequiredLevel.get(), false);
  show(txtRarity.get(), std::string(rarity.name), rarity.color);
  if (IsWeapon(details))
    show(txtHands.get(), Texts::GetValue(Is2H(details) ? "hands" : "hand"));
  else
    GameUtil::SetActive(txtHands.get(), false);
  const ItemAttribute primary = GetPrimaryBase(item_);
  if (primary.IsNotEmpty()) {
    // An unidentified item shows its attribute's name but "?" for the value.
    const std::string value = item_.needIdentify ? "?" : std::to_string(GetPrimaryUpdated(item_).value);
    show(txtPrimary.get(), value + " " + upper(primary.name));
  } else {
    GameUtil::SetActive(txtPrimary.get(), false);
  }
  show(txtPrice.get(), Texts::GetValue("sell") + " " + std::to_string(item_.price));
  // Groupable items show a description and a count, others their bonuses and no count. With
  // selectCountMaxOne a stack of 5 reads as 1.
  if (details.groupable) {
    show(txtSecondary.get(), localised(details.description));
    show(txtCount.get(), Texts::GetValue("Count") + ": " + std::to_string(selectCountMaxOne ? 1 : item_.count));
  } else {
    show(txtSecondary.get(), item_.needIdentify ? Texts::GetValue("identify_before") : bonusText(item_));
    GameUtil::SetActive(txtCount.get(), false);
  }
  GameUtil::SetActive(btnUse.get(), showButtonUse && IsConsumable(details));
  GameUtil::SetActive(btnSell.get(), showButtonSell && !slotId_.empty());
}

void ItemDetailsInventory::CloseDetails() { gameObject().setActive(false); }

void ItemDetailsInventory::SellClick() {
  if (LockUtil::locked || slotId_.empty()) return;
  if (sellsAtOnce(item_)) {
    sell(true);
    return;
  }
  // The dialog may be answered after the panel is gone, so the answer goes through a Ref.
  engine::Ref<ItemDetailsInventory> self = this;
  DialogUtil::ShowYesCancelDialog(
      Texts::GetValue("sell"), Texts::GetValue("sell_dialog", GetName(item_), std::to_string(item_.price)),
      [self] {
        if (ItemDetailsInventory* panel = self.get()) panel->sell(false);
      },
      SELL_DIALOG_HEIGHT);
}

// raiseEquipped is true for a sale without a question and false after the dialog.
void ItemDetailsInventory::sell(bool raiseEquipped) {
  // Tested again because the dialog's answer arrives later than the test in SellClick.
  if (LockUtil::locked) return;
  LockUtil::LockWithPanel();
  const Slot slot{slotId_, item_};
  CloseDetails();
  engine::Ref<ItemDetailsInventory> self = this;
  // The slot id is copied into the callback, as the local slot may be gone by then. RefreshItem
  // brings the cell in line with the inventory, such as a stack's lower count, and the unlock
  // happens with or without the panel.
  ShopService::Sell(slot, [self, slotId = slot.i] {
    if (ItemDetailsInventory* panel = self.get(); panel && panel->views) panel->views->RefreshItem(slotId);
    LockUtil::Unlock();
  });
  // The picture is removed here rather than in the callback, so the player sees the sale at once.
  if (views) views->RemoveItem(slot.i);
  if (raiseEquipped) EventManager::TriggerEvent(EventManager::NEW_ITEM_EQUIPED);
}

void ItemDetailsInventory::ConsumeItem() {
  // These tests come before the lock is taken, so an early return leaves nothing to unlock.
  if (LockUtil::locked || slotId_.empty() || !IsConsumable(GetDetails(item_))) return;
  LockUtil::LockWithPanel();
  if (views) views->RemoveItem(slotId_);
  // Slot id and item are copied into the callbacks because the panel may be gone, or show another
  // item, before they run.
  engine::Ref<ItemDetailsInventory> self = this;
  // The server finds the piece by its slot, so it must hold the slots as they are shown.
  InventorySync::SaveIfChanged([self, slotId = slotId_, item = item_] {
    // Runs inside the save's callback so that the use follows the save. The lock is held across
    // both calls and released last, after the snapshot is taken and the event is raised.
    ItemService::ConsumeItem(slotId, item, [self, slotId] {
      InventorySync::Snapshot();
      if (ItemDetailsInventory* panel = self.get()) panel->CloseDetails();
      EventManager::TriggerEvent(EventManager::ITEM_CONSUMED, GameSession::ITEM_CONSUMED_SLOT, slotId);
      LockUtil::Unlock();
    });
  });
}

ItemDetailsInventory& addItemDetailsPanel(GameObject& parent, const RectTransform& rect) {
  GameObject& panel = parent.addChild("itemDetails");
  panel.rect() = rect;
  auto& body = panel.addComponent<engine::Image>(Theme::PANEL, 24);
  body.outline = Theme::PANEL_EDGE;
  body.outlineWidth = 4;
  auto& details = panel.addComponent<ItemDetailsInventory>();

  GameObject& frame = panel.addChild("frame");
  frame.rect() = RectTransform{{0, 0}, {0, 0}, {30, 30}, {250, 250}};
  frame.addComponent<engine::Image>(engine::Color{14, 12, 16, 255}, 16).raycastTarget = false;
  GameObject& image = frame.addChild("picture");
  image.rect() = RectTransform::fill(16);
  details.picture = &image.addComponent<engine::Image>();
  details.picture->raycastTarget = false;

  // The lines start at 280, right of the frame that ends at 250. Their tops and heights must be
  // kept in step by hand: the name covers 30 to 94 and the rarity starts at 96.
  auto line = [&panel](const char* name, float top, float height, float size) -> engine::Label& {
    auto& label =
        Theme::addLabel(panel, name, RectTransform{{0, 0}, {1, 0}, {280, top}, {-30, top + height}}, "", size);
    label.style.horizontal = engine::Align::Start;
    return label;
  };
  details.txtName = &line("name", 30, 64, 46);
  details.txtName->style.bold = true;
  details.txtName->style.shrinkToFit = true;
  details.txtRarity = &line("rarity", 96, 48, 36);
  details.txtHands = &line("hands", 146, 48, 36);
  details.txtRequiredLevel = &line("requiredLevel", 196, 48, 36);
  details.txtPrimary = &line("primary", 246, 56, 44);
  details.txtPrimary->style.bold = true;

  // Takes the height left between the lines above and the count and price below. In a panel 800
  // high it runs from 312 to 610, and the count starts at 614.
  auto& secondary = Theme::addLabel(panel, "secondary", RectTransform{{0, 0}, {1, 1}, {30, 312}, {-30, -190}}, "", 36);
  secondary.style.horizontal = engine::Align::Start;
  secondary.style.vertical = engine::Align::Start;
  details.txtSecondary = &secondary;
  auto& count = Theme::addLabel(panel, "count", RectTransform{{0, 1}, {0.5f, 1}, {30, -186}, {0, -130}}, "", 36);
  count.style.horizontal = engine::Align::Start;
  details.txtCount = &count;
  auto& price =
      Theme::addLabel(panel, "price", RectTransform{{0.5f, 1}, {1, 1}, {0, -186}, {-30, -130}}, "", 36, Theme::TITLE);
  price.style.horizontal = engine::Align::End;
  details.txtPrice = &price;

  // The listeners can use a plain pointer, as the buttons are children of the panel that carries
  // the component.
  ItemDetailsInventory* d = &details;
  auto& sell = Theme::addButton(panel, "btnSell", RectTransform{{0, 1}, {0, 1}, {30, -120}, {330, -24}},
                                Texts::GetValue("sell"), Theme::BUTTON_GREEN);
  sell.addListener([d] { d->SellClick(); });
  details.btnSell = &sell;
  // Centred between sell and close, each 300 wide; the panel must be at least 960 wide for the
  // three not to overlap.
  auto& use = Theme::addButton(panel, "btnUse", RectTransform{{0.5f, 1}, {0.5f, 1}, {-150, -120}, {150, -24}},
                               Texts::GetValue("use"), Theme::BUTTON_NEUTRAL);
  use.addListener([d] { d->ConsumeItem(); });
  details.btnUse = &use;
  auto& close = Theme::addButton(panel, "btnClose", RectTransform{{1, 1}, {1, 1}, {-330, -120}, {-30, -24}},
                                 Texts::GetValue("close"), Theme::BUTTON_RED);
  close.cancel = true;
  close.addListener([d] { d->CloseDetails(); });
  details.btnClose = &close;
  return details;
}

}  // namespace gloomward
