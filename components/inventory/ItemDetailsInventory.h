#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/Inventory.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace gloomward {

// What the item panel asks of the screen that holds the item views.
class ItemViews {
 public:
  virtual ~ItemViews() = default;
  // The item's picture leaves its cell (a stack of more than one piece keeps it).
  virtual void RemoveItem(const std::string& slotId) = 0;
  // The cell shows what the inventory now holds there.
  virtual void RefreshItem(const std::string& slotId) = 0;
};

// The item panel: picture, name with its improvement level, required level, rarity, hands,
// primary attribute, bonuses or description, count and sell price, and the sell and use
// actions.
class ItemDetailsInventory : public engine::Component {
 public:
  bool showButtonSell = true;
  bool showButtonClose = true;
  bool showButtonUse = true;
  bool selectCountMaxOne = false;
  bool floatingPanelDetails = false;  // follows the finger: shown on a press, hidden at a drag's end

  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Label> txtName;
  engine::Ref<engine::Label> txtRequiredLevel;
  engine::Ref<engine::Label> txtRarity;
  engine::Ref<engine::Label> txtHands;
  engine::Ref<engine::Label> txtPrimary;
  engine::Ref<engine::Label> txtSecondary;
  engine::Ref<engine::Label> txtCount;
  engine::Ref<engine::Label> txtPrice;
  engine::Ref<engine::Button> btnSell;
  engine::Ref<engine::Button> btnUse;
  engine::Ref<engine::Button> btnClose;
  ItemViews* views = nullptr;  // the screen holding the cells; outlives the panel

  void awake() override;
  void onDestroy() override;

  void ShowDetails(const ItemInventory& item);
  void ShowDetails(const ItemInventory& item, const std::string& slotId);
  void UpdateSlot(const std::string& slotId) { slotId_ = slotId; }
  const std::string& GetSlotId() const { return slotId_; }
  const ItemInventory& GetItem() const { return item_; }
  void CloseDetails();
  // Common and poor items (rare ones from level 8) sell at once; others ask first. Nothing
  // happens while the screen is locked.
  void SellClick();
  // Uses one piece of a consumable.
  void ConsumeItem();

 private:
  void fill();
  void sell(bool raiseEquipped);
  // Puts the panel's centre `shift` units right of the finger.
  void followFinger(float shift);

  ItemInventory item_;
  std::string slotId_;
};

// The item panel inside `parent`, hidden.
ItemDetailsInventory& addItemDetailsPanel(engine::GameObject& parent, const engine::RectTransform& rect);

}  // namespace gloomward
