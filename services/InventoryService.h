#pragma once

#include <cstdint>
#include <string>

#include "model/Inventory.h"

namespace gloomward {

// What the inventory rules ask of the backpack screen's numbered cells.
class BackpackCells {
 public:
  virtual ~BackpackCells() = default;
  virtual void ShowItem(int32_t slotNumber, const ItemInventory& item) = 0;
  virtual void RemoveItemPicture(int32_t slotNumber) = 0;
};

// The held inventory and the rules that need the loaded character or show dialogs: putting
// server items into the local copy, free slots, and the placement rule for every drop.
class InventoryService {
 public:
  // Without an inventory shows the connection dialog and throws std::logic_error
  // "Inventory not loaded.".
  static Inventory& GetInventory();

  // An item from the server: a currency goes to the character, a groupable item joins the
  // stack in that slot, anything else takes the slot.
  static void AddOrIncrementItem(const std::string& slotId, const ItemInventory& item);
  static void AddOrIncrementItem(const Slot& slot);
  static void AddNewItem(const std::string& slotId, const ItemInventory& item);
  // Shows "no_free_slots" when fewer than `count` numbered slots are free.
  static bool HasFreeSlot(int32_t count);

  // Gives back the item waiting in `slotId` (the identify slot) on the first free numbered slot
  // and shows it there; answers that slot, or -1 when nothing waits. Throws as
  // AddItemOnFirstFreeSlot when the backpack is full.
  static int32_t MoveItemToFirstEmptySlot(BackpackCells& backpack, const std::string& slotId);
  // Takes `count` pieces from the first stack of the item; a stack taken whole leaves its cell.
  static void RemoveItemCount(BackpackCells& backpack, const std::string& itemId, int32_t count);

  static Slot* GetSlotHand1();
  static Slot* GetSlotHand2();
  static bool IsHand(const std::string& code);

  // May `item`, an instance held in the inventory (or about to be), go into the cell with this
  // slot code? A refusal shows the dialog that says why.
  static bool IsItemAndSlotValid(const ItemInventory& item, const std::string& code);
  // The blacksmith's drop slots "500", "510", "520".
  static bool CheckBlacksmithSlot(const ItemInventory& item, const std::string& code);
  // Body slots: hands take weapons by the two-handed rules, ring slots take rings, every other
  // slot its own type.
  static bool IsTypeCorrect(const ItemInventory& item, const std::string& code);
  // True when the one-handed `item` would join a two-handed weapon in the other hand, which
  // is refused.
  static bool CheckHas2HEquiped(const ItemInventory& item, const std::string& code);
  // A two-handed weapon needs the other hand empty, or holding this very instance (a move
  // from one hand to the other).
  static bool MovimentItem2h(const ItemInventory& item, const std::string& code);
};

}  // namespace gloomward
