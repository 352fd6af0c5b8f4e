#pragma once

#include <string>

#include "components/dragdrop/DDDetails.h"
#include "model/Inventory.h"

namespace engine {
class Templates;
}

namespace gloomward {

class DragAndDropCell;
class DragAndDropItem;

// Moving item views between cells, and making them.
class DragAndDropUtil {
 public:
  static constexpr const char* CELL_TEMPLATE = "Prefabs/Inventory/slot_new";
  static constexpr const char* ITEM_TEMPLATE = "Prefabs/Inventory/item_new";

  // The item view of `source` goes into the empty `destination`, and the inventory with it.
  static void Move(DragAndDropCell& source, DragAndDropCell& destination);
  // The inventory follows the item view that now stands in `cell`.
  static void UpdateInventory(DragAndDropCell& cell);
  // A new item view in `cell`, decorated for the item without highlight.
  static DragAndDropItem& AddItemInSlotUI(const ItemInventory& item, const std::string& slotId, DragAndDropCell& cell,
                                          const DDDetails& details);
};

// The cell template (children "gray", "light", "frame", "slot" with the cell, "star", "count",
// "lock") and the item template.
void registerDragAndDropTemplates(engine::Templates& templates);

}  // namespace gloomward
