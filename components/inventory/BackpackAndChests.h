#pragma once

#include <array>
#include <cstdint>

#include "components/dragdrop/DDDetails.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/Inventory.h"
#include "services/InventoryService.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace gloomward {

class DragAndDropCell;
class ItemDetailsInventory;

// The backpack and the three chests: four tabs of 18 cells each, numbered 0 to 71 across
// them. Cells of rows not bought yet show a padlock; the row button buys the next six.
class BackpackAndChests : public engine::Component, public BackpackCells {
 public:
  static constexpr int SLOTS_PER_LINE = 6;
  static constexpr int TABS_COUNT = 4;
  static constexpr int SLOTS_PER_TAB = 18;
  static constexpr int TOTAL_SLOTS = 72;
  static constexpr engine::Color TAB_UNSELECTED{17, 17, 17, 100};
  static constexpr engine::Color TAB_SELECTED{255, 255, 255, 119};

  std::array<engine::Ref<engine::GameObject>, TABS_COUNT> panels;  // backpack, chest 1 to 3
  std::array<engine::Ref<engine::GameObject>, TABS_COUNT> tabs;
  engine::Ref<engine::Button> buttonSellSlots;
  bool showButtonSellSlots = true;
  bool dragDisabled = false;

  // Takes the item panel of GameSession "ITEM_DETAILS", builds the cells and shows the items.
  void start() override;

  void AddSlots();
  void AddItemsSlots();
  // Every item view goes and is made again from the inventory.
  void Clear();
  void TabClick(int tabId);
  // The cell shows the inventory's item now at that slot number.
  void AddItemUI(const Slot& slot);
  void DestroyItemOnSlotUI(int n);
  // A stack of more than one piece keeps its view; its count drops later.
  void RemoveItemSlot(int n);
  DragAndDropCell* GetSlot(int n) const;
  bool IsSlotUnlocked(int n) const;
  int TotalSlotsUnlocked() const;
  int GetLinesBought() const;
  void BuySlotsClick();
  void UpdateSlotsVisibility();
  void UpdateButtonSellVisibility();
  // The dragged item goes to the first empty unlocked cell of the tab, or the player is told
  // there is none.
  void DropItemOnFirstFreeSlot(int tabId);
  void ShowAllArrows();
  void HideAllArrows();
  // Throws std::out_of_range "Panel not found" for an id other than 0 to 3.
  engine::GameObject& GetPanel(int tabId) const;
  DDDetails GetDragNDropDetails() const;
  int GetSelectedTab() const { return selectedTab_; }

  void ShowItem(int32_t slotNumber, const ItemInventory& item) override;
  void RemoveItemPicture(int32_t slotNumber) override;

 private:
  engine::Ref<ItemDetailsInventory> itemDetails_;
  int selectedTab_ = 0;
  bool built_ = false;
};

// The tabs, the four panels of cells and the row button inside `parent`.
BackpackAndChests& addBackpackAndChests(engine::GameObject& parent, const engine::RectTransform& rect);

}  // namespace gloomward
