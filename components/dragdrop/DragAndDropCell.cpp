/*
 * Handles what happens when a cell is pressed or an item is dropped on it. A drop reads the drag
 * state shared through DragAndDropItem's static references, checks the placement rules, then moves
 * the view into an empty cell or swaps two views. Which item a cell holds is not stored: it is
 * found among the child objects, so reparenting a view is what moves it. The inventory is updated
 * after the views, and the decorations are repainted from the inventory's copy.
 */
#include "components/dragdrop/DragAndDropCell.h"

#include "components/dragdrop/DDCellComponent.h"
#include "components/dragdrop/DragAndDropItem.h"
#include "components/dragdrop/DragAndDropUtil.h"
#include "components/inventory/ItemDetailsInventory.h"
#include "engine/core/GameObject.h"
#include "repository/InventoryRepository.h"
#include "rules/BodySlots.h"
#include "rules/InventorySlots.h"
#include "rules/Slots.h"
#include "services/InventoryService.h"
#include "ui/EventManager.h"
#include "ui/GameSession.h"

namespace gloomward {

namespace {

// Body codes and backpack ids are looked up separately. Null when there is no inventory or no
// entry is found, so callers need a fallback.
Slot* inventoryEntry(const std::string& slotId) {
  Inventory* inventory = InventoryRepository::GetInventory();
  if (!inventory) return nullptr;
  return IsBodyCode(slotId) ? GetSlotBody(*inventory, slotId) : GetSlotBackpack(*inventory, slotId);
}

// The inventory's own instance behind a view, which the two-handed rule compares by identity
// (a weapon moving from one hand to the other); the view's copy when the inventory holds none.
const ItemInventory& liveItem(const DragAndDropItem& view) {
  const Slot* entry = inventoryEntry(view.GetSlot());
  return entry ? entry->item : view.GetItem();
}

}  // namespace

void DragAndDropCell::onEnable() {
  EventManager::StartListening(EventManager::ITEM_CONSUMED, this, &DragAndDropCell::ItemConsumed);
}

void DragAndDropCell::onDisable() {
  EventManager::StopListening(EventManager::ITEM_CONSUMED, this, &DragAndDropCell::ItemConsumed);
}

DragAndDropItem* DragAndDropCell::GetDDItem() const {
  for (const auto& child : gameObject().children())
    if (!child->destroyRequested())
      if (auto* view = child->getComponent<DragAndDropItem>()) return view;
  return nullptr;
}

bool DragAndDropCell::IsSlotEmpty() const { return GetDDItem() == nullptr; }

const ItemInventory* DragAndDropCell::GetItemInventory() const {
  const DragAndDropItem* view = GetDDItem();
  return view ? &view->GetItem() : nullptr;
}

Slot DragAndDropCell::GetSlot() const {
  const ItemInventory* item = GetItemInventory();
  return Slot{slotId, item ? *item : ItemInventory{}};
}

bool DragAndDropCell::IsSlotBody() const { return IsBodyCode(slotId); }
bool DragAndDropCell::IsSlotImprove() const { return slotId == SLOT_IMPROVE; }
bool DragAndDropCell::IsSlotCreateMaterial() const { return slotId == SLOT_CREATE_MATERIAL; }
bool DragAndDropCell::IsSlotIdentify() const { return slotId == SLOT_IDENTIFY; }
bool DragAndDropCell::IsSlotBlacksmith() const { return IsBlacksmithSlot(slotId); }
// Blacksmith ids are ruled out first, so an id that also yields a number still counts as a
// blacksmith slot only.
bool DragAndDropCell::IsSlotBackpack() const { return !IsSlotBlacksmith() && SlotNumber(slotId).has_value(); }
bool DragAndDropCell::IsSlotRing() const { return IsRingCode(slotId); }

bool DragAndDropCell::IsItemAndSlotValid(const ItemInventory& item) const {
  return InventoryService::IsItemAndSlotValid(item, slotId);
}

void DragAndDropCell::OnDrop() {
  // The icon exists only during a drag. The drop must therefore arrive before onEndDrag, which
  // clears the icon, the dragged item and the source.
  if (!DragAndDropItem::icon.get()) return;
  DragAndDropCell* source = DragAndDropItem::sourceCell.get();
  // An item taken off the body changes the character as much as one put on.
  const bool bodyInvolved = IsSlotBody() || (source && source->IsSlotBody());
  DropItem(DragAndDropItem::draggedItem.get(), source);
  EventManager::TriggerEvent(EventManager::ITEM_DROP);
  EventManager::TriggerEvent(bodyInvolved ? EventManager::ITEM_DROP_BODY : EventManager::ITEM_DROP);
}

void DragAndDropCell::DropItem(DragAndDropItem* item, DragAndDropCell* sourceCell) {
  // The source is blanked first and both cells are repainted at the end, so a refused drop, or one
  // on the cell it came from, gets its decoration back.
  if (sourceCell) sourceCell->HideLightRarity();
  if (item && sourceCell && sourceCell != this) DropLogic(*item, *sourceCell);
  UpdateUI();
  if (sourceCell) sourceCell->UpdateUI();
}

void DragAndDropCell::DropLogic(DragAndDropItem& dragged, DragAndDropCell& source) {
  // Checked before looking at the cell's content, so a refused item neither moves nor swaps.
  if (!IsItemAndSlotValid(liveItem(dragged))) return;
  if (IsSlotEmpty())
    DragAndDropUtil::Move(source, *this);
  else
    SwapItems(source);
}

void DragAndDropCell::SwapItems(DragAndDropCell& source) {
  DragAndDropItem* a = source.GetDDItem();
  DragAndDropItem* b = GetDDItem();
  if (!a || !b) return;
  // A swap needs both directions to be allowed: DropLogic has checked the dragged item against
  // this cell, and this checks the resident item against the source.
  if (!source.IsItemAndSlotValid(liveItem(*b))) {
    UpdateUI();
    source.UpdateUI();
    return;
  }
  a->gameObject().setParent(&gameObject());
  b->gameObject().setParent(&source.gameObject());
  // Clears any offset so that each view sits at its anchored place in the new cell.
  a->gameObject().transform().localPosition = {};
  b->gameObject().transform().localPosition = {};
  // Each view still carries its old slot id and the inventory is not swapped yet, so UpdateUI
  // finds the right entry for both. UpdateInventorySlot then changes ids and inventory together.
  UpdateUI();
  source.UpdateUI();
  DragAndDropItem::UpdateInventorySlot(*a, slotId, *b, source.slotId);
}

void DragAndDropCell::UpdateUI() {
  DragAndDropItem* view = GetDDItem();
  // The view shows the inventory's current copy: a sale or a use changes a stack's count.
  if (view)
    if (const Slot* entry = inventoryEntry(view->GetSlot())) view->SetItem(entry->item);
  if (DDCellComponent* decoration = component.get())
    decoration->UpdateUI(view ? &view->GetItem() : nullptr, view && view == DragAndDropItem::selected.get());
}

void DragAndDropCell::DestroyItem() {
  if (DragAndDropItem* view = GetDDItem()) view->gameObject().destroy();
  HideLightRarity();
}

// Resets the whole decoration, not just the glow: the gray background returns, and the star and
// count are hidden.
void DragAndDropCell::HideLightRarity() {
  if (DDCellComponent* decoration = component.get()) decoration->UpdateUI(nullptr, false);
}

void DragAndDropCell::OnPointerDown() {
  // Raised for an empty cell too, with an empty item. The selection and its highlight then stay
  // where they were.
  EventManager::TriggerEventObj(EventManager::ITEM_POINTER_DOWN, GameSession::SLOT_POINTER_DOWN, GetSlot());
  EventManager::TriggerEvent(EventManager::ITEM_MOVE);
  DragAndDropItem* view = GetDDItem();
  if (!view) return;
  DragAndDropItem* previous = DragAndDropItem::selected.get();
  DragAndDropItem::selected = view;
  // The old highlight goes only if another view was selected, so pressing the same item twice does
  // not flicker.
  if (previous && previous != view) previous->UpdateRarityShine(false);
  view->UpdateRarityShine(true);
  if (ItemDetailsInventory* panel = view->GetDDDetails().GetDetailsPanel()) panel->ShowDetails(view->GetItem(), slotId);
}

void DragAndDropCell::ItemConsumed() {
  if (GameSession::getString(GameSession::ITEM_CONSUMED_SLOT) == slotId) UpdateUI();
}

}  // namespace gloomward
