#pragma once

#include <string>

#include "components/dragdrop/DDDetails.h"
#include "engine/core/Object.h"
#include "engine/ui/Widget.h"
#include "model/Inventory.h"

namespace engine {
class GameObject;
}

namespace gloomward {

class DragAndDropCell;

// The picture of one item in a cell, which the player drags to another cell.
class DragAndDropItem : public engine::Widget {
 public:
  // The drag under way and the last item pressed, shared by every item view.
  static inline engine::Ref<DragAndDropItem> draggedItem;
  static inline engine::Ref<DragAndDropCell> sourceCell;
  static inline engine::Ref<engine::GameObject> icon;    // the picture under the finger
  static inline engine::Ref<engine::GameObject> canvas;  // the drag layer
  static inline engine::Ref<DragAndDropItem> selected;

  void SetItem(const ItemInventory& item);
  void SetSlot(const std::string& id) { slot = id; }
  void SetDDDetails(const DDDetails& details) { ddDetails = details; }
  const ItemInventory& GetItem() const { return item; }
  const std::string& GetSlot() const { return slot; }
  const DDDetails& GetDDDetails() const { return ddDetails; }
  DragAndDropCell* GetCell() const;
  std::string GetItemType() const;
  bool IsWeapon() const;
  bool IsRing() const;

  // Moved into the cell of `newSlot`: the inventory follows, and "NEW_ITEM_EQUIPED" is raised
  // when a body slot is at either end.
  void UpdateInventory(const std::string& newSlot);
  // `a` now stands in `aSlot` and `b` in `bSlot`, swapped in the inventory too.
  static void UpdateInventorySlot(DragAndDropItem& a, const std::string& aSlot, DragAndDropItem& b,
                                  const std::string& bSlot);

  // Decorates its cell with or without the highlight of the selected item.
  void UpdateRarityShine(bool super);

  bool blocksPointer() const override { return receivesTouches_; }
  bool acceptsDrag() const override { return true; }
  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;
  void onDestroy() override;

 private:
  // The item panels showing a moved item follow it from slot `from` to `to` (and, in a swap,
  // the other view's panel from `to` to `from`).
  static void followInPanel(const DDDetails& details, const std::string& from, const std::string& to,
                            const DDDetails* other);

  ItemInventory item;
  std::string slot;
  DDDetails ddDetails;
  bool receivesTouches_ = true;
};

}  // namespace gloomward
