/*
 * Builds the tabbed cell grid, fills it with item views from the inventory and keeps both in step
 * with later changes. addBackpackAndChests makes the tabs, the empty panels and the row button;
 * start then adds the cells and after them the items. Slot numbers tie it together: GetSlot turns
 * a number into a cell, and the methods that show or remove an item view go through it. The rows
 * the player has bought decide which cells are unlocked, which chest tabs appear and where the row
 * button shows, so a purchase refreshes all three.
 */
#include "components/inventory/BackpackAndChests.h"

#include <stdexcept>
#include <string>

#include "components/dragdrop/DragAndDropCell.h"
#include "components/dragdrop/DragAndDropUtil.h"
#include "components/dragdrop/TabInventory.h"
#include "components/inventory/ItemDetailsInventory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"
#include "rules/InventorySlots.h"
#include "rules/Slots.h"
#include "services/InventoryShopService.h"
#include "services/ItemInstance.h"
#include "ui/DialogUtil.h"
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

// CELL, CELL_GAP and TAB_HEIGHT also feed the panel and button positions in addBackpackAndChests,
// so a change here moves the whole layout.
constexpr float CELL = 160;
constexpr float CELL_GAP = 16;
constexpr float TAB_HEIGHT = 110;
constexpr float ICON = 64;
constexpr float ICON_SELECTED = ICON * 1.35f;

// The index counts within one panel, not across tabs. Index 8 gives row 1, column 2, so the cell
// runs from (352, 176) to (512, 336).
RectTransform cellRect(int index) {
  const int row = index / BackpackAndChests::SLOTS_PER_LINE;
  const int column = index % BackpackAndChests::SLOTS_PER_LINE;
  const engine::Vec2 topLeft{static_cast<float>(column) * (CELL + CELL_GAP),
                             static_cast<float>(row) * (CELL + CELL_GAP)};
  return RectTransform{{0, 0}, {0, 0}, topLeft, {topLeft.x + CELL, topLeft.y + CELL}};
}

// The name must match the one AddSlots gives; n is the number across all tabs. Null if the panel
// has no such cell.
GameObject* cellRoot(const GameObject& panel, int n) { return panel.findChild("slot_" + std::to_string(n)); }

void paintTab(GameObject& tab, bool selected) {
  if (auto* face = tab.getComponent<engine::Image>())
    face->color = selected ? BackpackAndChests::TAB_SELECTED : BackpackAndChests::TAB_UNSELECTED;
  if (GameObject* icon = tab.findChild("icon")) {
    const float side = selected ? ICON_SELECTED : ICON;
    icon->rect() = RectTransform::at({0.5f, 0.5f}, {side, side});
  }
}

}  // namespace

// The order matters: the item panel is passed on to each item view as it is made, and the views
// need cells to stand in.
void BackpackAndChests::start() {
  if (const auto* shared = GameSession::getObjectAs<engine::Ref<ItemDetailsInventory>>(GameSession::ITEM_DETAILS))
    itemDetails_ = *shared;
  AddSlots();
  AddItemsSlots();
}

void BackpackAndChests::AddSlots() {
  // A second call would put a second set of cells with the same names into the panels.
  if (built_) return;
  built_ = true;
  engine::Templates& templates = engine::Engine::current().templates();
  for (int tab = 0; tab < TABS_COUNT; ++tab) {
    GameObject& panel = GetPanel(tab);
    for (int k = 0; k < SLOTS_PER_TAB; ++k) {
      // The number across all tabs, used for both the object's name and the slot id: tab 2, cell 5
      // gives 41, so "slot_41" and "41". GetSlot reverses this.
      const int n = tab * SLOTS_PER_TAB + k;
      GameObject* cell = templates.instantiate(DragAndDropUtil::CELL_TEMPLATE, &panel);
      cell->setName("slot_" + std::to_string(n));
      cell->rect() = cellRect(k);
      cell->find("slot")->getComponent<DragAndDropCell>()->slotId = std::to_string(n);
    }
  }
  // Locks are set for the cells of all four panels before the panels are hidden; TabClick(0) then
  // brings the backpack back and settles the row button.
  UpdateSlotsVisibility();
  for (auto& panel : panels) GameUtil::SetActive(panel.get(), false);
  TabClick(0);
}

// Adds views without removing old ones, so the cells must be empty: start calls it on new cells,
// Clear after emptying them.
void BackpackAndChests::AddItemsSlots() {
  const Inventory* inventory = InventoryRepository::GetInventory();
  if (!inventory) return;
  for (const Slot& entry : inventory->slots) {
    const auto n = SlotNumber(entry.i);
    if (!n || *n >= TOTAL_SLOTS) continue;  // the blacksmith's drop slots are not shown here
    if (DragAndDropCell* cell = GetSlot(*n))
      DragAndDropUtil::AddItemInSlotUI(entry.item, entry.i, *cell, GetDragNDropDetails());
  }
}

void BackpackAndChests::Clear() {
  for (int n = 0; n < TOTAL_SLOTS; ++n) DestroyItemOnSlotUI(n);
  AddItemsSlots();
}

// Everything is switched off first and then one tab on, so the previous selection need not be
// known. tabId must be 0 to 3, since it indexes the arrays directly.
void BackpackAndChests::TabClick(int tabId) {
  for (int tab = 0; tab < TABS_COUNT; ++tab) {
    if (GameObject* t = tabs[static_cast<size_t>(tab)].get()) paintTab(*t, false);
    GameUtil::SetActive(panels[static_cast<size_t>(tab)].get(), false);
  }
  if (GameObject* t = tabs[static_cast<size_t>(tabId)].get()) paintTab(*t, true);
  GetPanel(tabId).setActive(true);
  // Must be set before the button update, which reads it.
  selectedTab_ = tabId;
  UpdateButtonSellVisibility();
}

// Only the slot id of the argument is used; the item itself is looked up in the inventory. If the
// inventory has nothing there, the old view still goes and the cell stays empty.
void BackpackAndChests::AddItemUI(const Slot& slot) {
  const auto n = SlotNumber(slot.i);
  if (!n) return;
  DestroyItemOnSlotUI(*n);
  const Inventory* inventory = InventoryRepository::GetInventory();
  const Slot* entry = inventory ? GetSlotBackpack(*inventory, slot.i) : nullptr;
  if (DragAndDropCell* cell = GetSlot(*n); cell && entry)
    DragAndDropUtil::AddItemInSlotUI(entry->item, entry->i, *cell, GetDragNDropDetails());
}

void BackpackAndChests::DestroyItemOnSlotUI(int n) {
  if (DragAndDropCell* cell = GetSlot(n)) cell->DestroyItem();
}

void BackpackAndChests::RemoveItemSlot(int n) {
  const Inventory* inventory = InventoryRepository::GetInventory();
  const Slot* entry = inventory ? GetSlotBackpack(*inventory, std::to_string(n)) : nullptr;
  // A stack of 3 keeps its view, while a single piece, or an item the inventory no longer lists,
  // loses it.
  if (entry && IsGroupable(entry->item) && entry->item.count > 1) return;
  DestroyItemOnSlotUI(n);
}

// Slot 41 lies in panel 41 / 18 = 2. A number outside 0 to 71 gives null, which callers treat as
// nothing to do, but a panel that was not set makes GetPanel throw.
DragAndDropCell* BackpackAndChests::GetSlot(int n) const {
  if (n < 0 || n >= TOTAL_SLOTS) return nullptr;
  GameObject* root = cellRoot(GetPanel(n / SLOTS_PER_TAB), n);
  GameObject* slot = root ? root->findChild("slot") : nullptr;
  return slot ? slot->getComponent<DragAndDropCell>() : nullptr;
}

// Unlocked cells form one unbroken run from 0, so comparing with the count is enough, also across
// tabs.
bool BackpackAndChests::IsSlotUnlocked(int n) const { return n >= 0 && n < TotalSlotsUnlocked(); }

int BackpackAndChests::TotalSlotsUnlocked() const { return UnlockedSlotCount(GetLinesBought()); }

// Without a player character this counts as no rows bought.
int BackpackAndChests::GetLinesBought() const {
  const PlayerChar* character = CharRepository::GetPlayerChar();
  return character ? character->GetSlotsBought() : 0;
}

void BackpackAndChests::BuySlotsClick() {
  if (LockUtil::locked) return;
  LockUtil::LockWithPanel();
  // The view may be gone when the purchase calls back, so the callback goes through the Ref and
  // tests it.
  engine::Ref<BackpackAndChests> self = this;
  InventoryShopService::BuyRowSlots([self] {
    if (BackpackAndChests* view = self.get()) {
      view->UpdateSlotsVisibility();
      view->UpdateButtonSellVisibility();
    }
    // Outside the test above, so that the screen is unlocked even if the view no longer exists.
    LockUtil::Unlock();
  });
}

// Each cell shows either its slot or its padlock. Has to run again whenever the number of rows
// bought changes.
void BackpackAndChests::UpdateSlotsVisibility() {
  for (int n = 0; n < TOTAL_SLOTS; ++n) {
    GameObject* root = cellRoot(GetPanel(n / SLOTS_PER_TAB), n);
    if (!root) continue;
    const bool unlocked = IsSlotUnlocked(n);
    GameUtil::SetActive(root->findChild("slot"), unlocked);
    GameUtil::SetActive(root->findChild("lock"), !unlocked);
  }
  const int rows = GetLinesBought();
  // A chest's tab appears once the three rows before it are bought: the third row brings tab 2,
  // the sixth tab 3. Tabs 0 and 1 are left as they are.
  GameUtil::SetActive(tabs[2].get(), rows > 2);
  GameUtil::SetActive(tabs[3].get(), rows > 5);
}

void BackpackAndChests::UpdateButtonSellVisibility() {
  engine::Button* button = buttonSellSlots.get();
  if (!button) return;
  const int rows = GetLinesBought();
  // The button appears only on the chest where the next row belongs, by the same limits as the
  // tabs above. With 4 rows bought that is tab 2; from 9 rows on, and on the backpack tab, it
  // stays hidden.
  const bool shown =
      showButtonSellSlots && ((selectedTab_ == 1 && rows <= 2) || (selectedTab_ == 2 && rows >= 3 && rows <= 5) ||
                              (selectedTab_ == 3 && rows >= 6 && rows <= 8));
  GameObject& object = button->gameObject();
  object.setActive(shown);
  if (!shown) return;
  const Price& price = InventoryShopService::GetPriceNextRowSlots();
  if (GameObject* label = object.findChild("label"))
    if (auto* text = label->getComponent<engine::Label>()) text->text = Texts::GetValue("buy_slots", price.price);
  // At most one of the two icons shows, as they share one place on the button.
  GameUtil::SetActive(object.findChild("img-coin"), price.currency == "gold");
  GameUtil::SetActive(object.findChild("img-gem"), price.currency == "gem");
}

void BackpackAndChests::DropItemOnFirstFreeSlot(int tabId) {
  const GameObject& panel = GetPanel(tabId);
  // AddSlots creates the cells in rising order, so the first match is the free cell with the
  // lowest number.
  for (const auto& child : panel.children()) {
    GameObject* slot = child->findChild("slot");
    auto* cell = slot ? slot->getComponent<DragAndDropCell>() : nullptr;
    if (!cell) continue;
    const auto n = SlotNumber(cell->slotId);
    if (n && IsSlotUnlocked(*n) && cell->IsSlotEmpty()) {
      cell->OnDrop();
      // Stops after one drop; running past the loop means no cell was free, and the dialog says
      // so.
      return;
    }
  }
  DialogUtil::Ok(Texts::GetValue("no_free_slots"),
                 Texts::GetValue("no_empty", Texts::GetValue(tabId == 0 ? "backpack" : "chest")));
}

void BackpackAndChests::ShowAllArrows() {
  for (auto& tab : tabs)
    if (GameObject* t = tab.get()) GameUtil::SetActive(t->findChild("arrow"), true);
}

void BackpackAndChests::HideAllArrows() {
  for (auto& tab : tabs)
    if (GameObject* t = tab.get()) GameUtil::SetActive(t->findChild("arrow"), false);
}

// The range is tested before the cast to size_t, so a negative id never becomes an index. A panel
// that is unset throws in the same way as a bad id.
GameObject& BackpackAndChests::GetPanel(int tabId) const {
  GameObject* panel = tabId >= 0 && tabId < TABS_COUNT ? panels[static_cast<size_t>(tabId)].get() : nullptr;
  if (!panel) throw std::out_of_range("Panel not found");
  return *panel;
}

DDDetails BackpackAndChests::GetDragNDropDetails() const { return DDDetails{dragDisabled, itemDetails_}; }

// Draws the item it is given without consulting the inventory, unlike AddItemUI. The old view goes
// first so that the cell holds one.
void BackpackAndChests::ShowItem(int32_t slotNumber, const ItemInventory& item) {
  DestroyItemOnSlotUI(slotNumber);
  if (DragAndDropCell* cell = GetSlot(slotNumber))
    DragAndDropUtil::AddItemInSlotUI(item, std::to_string(slotNumber), *cell, GetDragNDropDetails());
}

// Removes the view even for a stack, which RemoveItemSlot would keep.
void BackpackAndChests::RemoveItemPicture(int32_t slotNumber) { DestroyItemOnSlotUI(slotNumber); }

// The panels must be assigned before start runs, because AddSlots asks GetPanel for all four.
BackpackAndChests& addBackpackAndChests(GameObject& parent, const RectTransform& rect) {
  GameObject& root = parent.addChild("backpack");
  root.rect() = rect;
  auto& view = root.addComponent<BackpackAndChests>();
  BackpackAndChests* v = &view;

  GameObject& tabRow = root.addChild("tabs");
  tabRow.rect() = RectTransform::band(0, TAB_HEIGHT);
  const std::string_view icons[] = {engine::picture("Images/ui/inventory"), engine::picture("Images/ui/chest"),
                                    engine::picture("Images/ui/chest"), engine::picture("Images/ui/chest")};
  for (int tab = 0; tab < BackpackAndChests::TABS_COUNT; ++tab) {
    const float left = static_cast<float>(tab) / BackpackAndChests::TABS_COUNT;
    GameObject& t = tabRow.addChild("tab" + std::to_string(tab));
    // Each tab takes a quarter of the row: tab 2 spans 0.5 to 0.75, less 6 at either side.
    t.rect() = RectTransform{{left, 0}, {left + 1.0f / BackpackAndChests::TABS_COUNT, 1}, {6, 0}, {-6, -8}};
    t.addComponent<engine::Image>(BackpackAndChests::TAB_UNSELECTED, 18);
    auto& button = t.addComponent<engine::Button>();
    // The tab's look comes from the Image above, which paintTab recolours.
    button.drawFace = false;
    button.addListener([v, tab] { v->TabClick(tab); });
    auto& drop = t.addComponent<TabInventory>();
    drop.tabId = tab;
    drop.backpack = v;
    GameObject& icon = t.addChild("icon");
    auto& picture = icon.addComponent<engine::Image>();
    picture.picture = std::string(icons[tab]);
    picture.raycastTarget = false;
    // The three chests share one picture, so a number tells them apart.
    if (tab > 0) {
      auto& number = Theme::addLabel(t, "number", RectTransform{{0.5f, 0}, {1, 1}, {40, 0}, {-10, 0}},
                                     std::to_string(tab), 40, Theme::TITLE);
      number.style.bold = true;
    }
    GameObject& arrow = t.addChild("arrow");
    arrow.rect() = RectTransform::at({0.5f, 1}, {40, 40}, {0, 18});
    auto& arrowPicture = arrow.addComponent<engine::Image>();
    arrowPicture.picture = std::string(engine::picture("Images/ui/arrow-left"));
    arrowPicture.raycastTarget = false;
    arrow.setActive(false);
    view.tabs[static_cast<size_t>(tab)] = &t;
  }

  // Three rows, that is SLOTS_PER_TAB / SLOTS_PER_LINE, with two gaps: 512 high. The width is 6 *
  // 160 + 5 * 16 = 1040.
  const float cellsHeight = 3 * CELL + 2 * CELL_GAP;
  const float cellsWidth =
      BackpackAndChests::SLOTS_PER_LINE * CELL + (BackpackAndChests::SLOTS_PER_LINE - 1) * CELL_GAP;
  const char* names[] = {"slotsBackpack", "slotsChest1", "slotsChest2", "slotsChest3"};
  for (int tab = 0; tab < BackpackAndChests::TABS_COUNT; ++tab) {
    GameObject& panel = root.addChild(names[tab]);
    // The offset is to the panel's centre: 110 + 16 + 256 = 382, so the cells run from 126 to 638.
    panel.rect() = RectTransform::at({0.5f, 0}, {cellsWidth, cellsHeight}, {0, TAB_HEIGHT + 16 + cellsHeight / 2});
    view.panels[static_cast<size_t>(tab)] = &panel;
  }

  // Centred at 702 and 96 high, it starts at 654, 16 below the cells.
  auto& buy = Theme::addButton(root, "buttonSellSlots",
                               RectTransform::at({0.5f, 0}, {560, 96}, {0, TAB_HEIGHT + 32 + cellsHeight + 48}), "",
                               Theme::BUTTON_GREEN);
  buy.addListener([v] { v->BuySlotsClick(); });
  auto& label = Theme::addLabel(buy.gameObject(), "label", RectTransform{{0, 0}, {1, 1}, {24, 0}, {-90, 0}}, "", 38);
  label.style.bold = true;
  for (auto [name, path] : {std::pair{"img-coin", engine::picture("Images/ui/gold")},
                            std::pair{"img-gem", engine::picture("Images/ui/gems")}}) {
    GameObject& icon = buy.gameObject().addChild(name);
    icon.rect() = RectTransform::at({1, 0.5f}, {60, 60}, {-54, 0});
    auto& picture = icon.addComponent<engine::Image>();
    picture.picture = std::string(path);
    picture.raycastTarget = false;
  }
  // Hidden and without a price until UpdateButtonSellVisibility fills it in.
  buy.gameObject().setActive(false);
  view.buttonSellSlots = &buy;
  return view;
}

}  // namespace gloomward
