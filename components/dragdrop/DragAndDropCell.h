#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Widget.h"
#include "model/Inventory.h"

namespace gloomward {

class DDCellComponent;
class DragAndDropItem;

// One cell an item can be dropped on: a body slot, a numbered cell of the backpack and
// chests, or a blacksmith drop slot. It holds at most one item view, as its child.
class DragAndDropCell : public engine::Widget {
 public:
  std::string slotId;
  engine::Ref<DDCellComponent> component;

  bool blocksPointer() const override { return true; }
  bool acceptsPointer() const override { return true; }
  void onPointerDown(const engine::PointerEvent&) override { OnPointerDown(); }
  bool acceptsDrop() const override { return true; }
  void onDrop(const engine::PointerEvent&) override { OnDrop(); }
  void onEnable() override;
  void onDisable() override;

  DragAndDropItem* GetDDItem() const;
  bool IsSlotEmpty() const;
  // The item its view shows; null when empty.
  const ItemInventory* GetItemInventory() const;
  // The cell's id with its item (an empty item when the cell is empty).
  Slot GetSlot() const;

  bool IsSlotBody() const;
  bool IsSlotImprove() const;
  bool IsSlotCreateMaterial() const;
  bool IsSlotIdentify() const;
  bool IsSlotBlacksmith() const;
  bool IsSlotBackpack() const;
  bool IsSlotRing() const;

  // The placement rule for putting `item` here; a refusal shows the dialog that says why.
  bool IsItemAndSlotValid(const ItemInventory& item) const;

  // The dragged item arrives here (nothing when no drag is under way), then "ItemDrop" and
  // "item-drop-body" (a body slot at either end) or "ItemDrop" again.
  void OnDrop();
  void DropItem(DragAndDropItem* item, DragAndDropCell* sourceCell);

  // Decorates the cell for the item it holds, whose view first takes the inventory's copy.
  void UpdateUI();
  void DestroyItem();
  void HideLightRarity();
  // Tells the item panel and the trade picker which slot was pressed, and selects its item.
  void OnPointerDown();
  void ItemConsumed();

 private:
  void DropLogic(DragAndDropItem& dragged, DragAndDropCell& source);
  void SwapItems(DragAndDropCell& source);
};

}  // namespace gloomward
