/*
 * Carries one item's view through a drag and keeps its slot id in step with the inventory.
 * onBeginDrag records the shared drag state and creates the picture, onDrag moves that picture,
 * and onEndDrag clears everything. The cell that receives the drop reparents the view in between
 * and calls UpdateInventory or UpdateInventorySlot. These change the inventory first, then the
 * slot ids, then raise the event and redirect the item panel.
 */
#include "components/dragdrop/DragAndDropItem.h"

#include "components/dragdrop/DDCellComponent.h"
#include "components/dragdrop/DDService.h"
#include "components/dragdrop/DragAndDropCell.h"
#include "components/inventory/ItemDetailsInventory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "repository/InventoryRepository.h"
#include "rules/BodySlots.h"
#include "rules/InventorySlots.h"
#include "rules/ItemTypes.h"
#include "services/ItemInstance.h"
#include "ui/EventManager.h"
#include "ui/LockUtil.h"

namespace gloomward {

namespace {

void destroyIcon() {
  if (engine::GameObject* picture = DragAndDropItem::icon.get()) picture->destroy();
  DragAndDropItem::icon.reset();
}

}  // namespace

void DragAndDropItem::SetItem(const ItemInventory& newItem) { item = newItem; }

// The cell is the direct parent, so the answer changes as soon as the view is reparented.
DragAndDropCell* DragAndDropItem::GetCell() const {
  engine::GameObject* parent = gameObject().parent();
  return parent ? parent->getComponent<DragAndDropCell>() : nullptr;
}

std::string DragAndDropItem::GetItemType() const { return GetMainType(GetDetails(item)); }

bool DragAndDropItem::IsWeapon() const { return IsWeaponCode(GetItemType()); }

bool DragAndDropItem::IsRing() const { return GetItemType() == RING; }

void DragAndDropItem::UpdateInventory(const std::string& newSlot) {
  // Copied because `slot` is overwritten before the event and the panel still need the old id.
  const std::string oldSlot = slot;
  if (Inventory* inventory = InventoryRepository::GetInventory()) MoveItem(*inventory, oldSlot, newSlot);
  // Set before the event, so listeners already see the view under its new slot. It changes even
  // when there is no inventory to update.
  slot = newSlot;
  if (IsBodyCode(newSlot) || IsBodyCode(oldSlot)) EventManager::TriggerEvent(EventManager::NEW_ITEM_EQUIPED);
  followInPanel(ddDetails, oldSlot, newSlot, {});
}

void DragAndDropItem::UpdateInventorySlot(DragAndDropItem& a, const std::string& aSlot, DragAndDropItem& b,
                                          const std::string& bSlot) {
  // Taking an item off the body counts as well as putting one on.
  const bool body = IsBodyCode(aSlot) || IsBodyCode(bSlot);
  if (Inventory* inventory = InventoryRepository::GetInventory()) SwapItem(*inventory, aSlot, bSlot);
  a.slot = aSlot;
  b.slot = bSlot;
  if (body) EventManager::TriggerEvent(EventManager::NEW_ITEM_EQUIPED);
  // `a` came from `bSlot`, so the arguments run from there to `aSlot`. If a was dragged from 12 to
  // 5, a panel showing 12 now shows 5, and one showing 5 now shows 12.
  followInPanel(a.ddDetails, bSlot, aSlot, &b.ddDetails);
}

void DragAndDropItem::followInPanel(const DDDetails& details, const std::string& from, const std::string& to,
                                    const DDDetails* other) {
  // A panel showing one of the items keeps showing it under its new slot; a swap's two views
  // usually share one panel, which is moved once.
  auto follow = [](ItemDetailsInventory* panel, const std::string& a, const std::string& b) {
    if (!panel) return;
    if (panel->GetSlotId() == a)
      panel->UpdateSlot(b);
    else if (panel->GetSlotId() == b)
      panel->UpdateSlot(a);
  };
  ItemDetailsInventory* panel = details.GetDetailsPanel();
  if (!other) {
    if (panel && panel->GetSlotId() == from) panel->UpdateSlot(to);
    return;
  }
  follow(panel, from, to);
  // Skipped for a shared panel, because a second call would find it on the new slot and send it
  // straight back.
  if (ItemDetailsInventory* otherPanel = other->GetDetailsPanel(); otherPanel != panel) follow(otherPanel, to, from);
}

// Paints from the view's own copy of the item, unlike the cell's UpdateUI, which refreshes that
// copy first.
void DragAndDropItem::UpdateRarityShine(bool super) {
  DragAndDropCell* cell = GetCell();
  if (DDCellComponent* decoration = cell ? cell->component.get() : nullptr) decoration->UpdateUI(&item, super);
}

void DragAndDropItem::onBeginDrag(const engine::PointerEvent&) {
  // Returning here leaves `draggedItem` unset for this view, and onDrag then ignores the movement.
  if (LockUtil::locked || ddDetails.dragDisabled) return;
  sourceCell = GetCell();
  draggedItem = this;
  // Removes any picture left from an earlier drag before a new one is made.
  destroyIcon();
  engine::GameObject& layer = DDService::CreateCanvas();
  canvas = &layer;
  const auto* picture = gameObject().getComponent<engine::Image>();
  icon = &DDService::CreateIcon(layer, picture ? picture->picture : std::string(),
                                picture ? picture->color : engine::Color{255, 255, 255, 255},
                                {gameObject().worldRect().w, gameObject().worldRect().h});
  // From here blocksPointer answers false, until onEndDrag restores it.
  receivesTouches_ = false;
  // The panel the press opened would hide the cells the item is carried to.
  if (ItemDetailsInventory* panel = ddDetails.GetDetailsPanel()) panel->CloseDetails();
}

void DragAndDropItem::onDrag(const engine::PointerEvent& e) {
  engine::GameObject* picture = icon.get();
  if (LockUtil::locked || !picture || draggedItem.get() != this) return;
  // Read before the rect is replaced, so only the position changes with the finger.
  const engine::Vec2 size = picture->rect().size();
  picture->rect() = engine::RectTransform::at({0, 0}, size, e.position);
  EventManager::TriggerEvent(EventManager::ITEM_MOVE);
}

// `selected` is left alone, so the item stays highlighted after the drag.
void DragAndDropItem::onEndDrag(const engine::PointerEvent&) {
  destroyIcon();
  receivesTouches_ = true;
  draggedItem.reset();
  sourceCell.reset();
  EventManager::TriggerEvent(EventManager::ITEM_POINTER_UP);
}

// Shared state is cleared only by the view being dragged; another view's destruction must not end
// the drag.
void DragAndDropItem::onDestroy() {
  // A view that goes mid-drag (its screen closed) leaves no picture behind.
  if (draggedItem.get() == this) {
    destroyIcon();
    draggedItem.reset();
    sourceCell.reset();
  }
}

}  // namespace gloomward
