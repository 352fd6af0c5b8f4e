/*
 * Runs the inventory screen from opening to the save on closing. The start method takes a snapshot
 * of the inventory, fills the body cells and listens for changes that affect the character panel;
 * closing sends the inventory only if it differs from that snapshot. In between, RemoveItem and
 * RefreshItem turn a slot id into a cell on the body or in the backpack.
 */
#include "scenes/inventory/InventoryScene.h"

#include "components/PanelCharInfo.h"
#include "components/dragdrop/DragAndDropCell.h"
#include "components/inventory/BackpackAndChests.h"
#include "components/inventory/ItensBody.h"
#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"
#include "rules/BodySlots.h"
#include "rules/Slots.h"
#include "services/InventorySync.h"
#include "ui/EventManager.h"
#include "ui/GameSession.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/PanelUtil.h"

namespace gloomward {

void InventoryScene::awake() {
  GameSession::saveObject(GameSession::ITEM_DETAILS, details);
  // Gives the details panel its way back to this screen; details must already be set when this
  // runs.
  if (ItemDetailsInventory* panel = details.get()) panel->views = this;
}

void InventoryScene::start() {
  LockUtil::LockMap();
  if (const Inventory* inventory = InventoryRepository::GetInventory()) {
    // Taken before the player can move anything, since CloseInventory relies on it to tell whether
    // there is something to save.
    InventorySync::Snapshot();
    if (ItensBody* cells = body.get()) cells->AddItensBody(*inventory, DDDetails{false, details});
  }
  UpdateCharPanel();
  EventManager::StartListening(EventManager::ITEM_DROP_BODY, this, &InventoryScene::UpdateCharPanel);
  EventManager::StartListening(EventManager::MOUNT_CHANGED, this, &InventoryScene::UpdateCharPanel);
}

void InventoryScene::onDestroy() {
  // Each call repeats the event, object and method of its partner in start; a listener left behind
  // would be called on a destroyed screen.
  EventManager::StopListening(EventManager::ITEM_DROP_BODY, this, &InventoryScene::UpdateCharPanel);
  EventManager::StopListening(EventManager::MOUNT_CHANGED, this, &InventoryScene::UpdateCharPanel);
}

void InventoryScene::UpdateCharPanel() {
  if (PanelCharInfo* panel = charInfo.get(); panel && CharRepository::GetPlayerChar()) panel->UpdatePlayerChar();
}

void InventoryScene::CloseInventory() {
  // A second tap while the save is on its way sends nothing more.
  if (LockUtil::locked) return;
  if (!InventoryRepository::GetInventory() || !InventorySync::IsChanged()) {
    GameUtil::GoHome();
    return;
  }
  LockUtil::LockWithPanel();
  // Home is opened from the callback, so the screen stays up and locked until the save reports
  // back.
  InventorySync::SaveIfChanged([] { GameUtil::GoHome(); });
}

void InventoryScene::AttributesHelpClick() { PanelUtil::ShowPanelAttributesHelp(); }

void InventoryScene::RemoveItem(const std::string& slotId) {
  if (IsBodyCode(slotId)) {
    if (ItensBody* cells = body.get()) cells->RemoveItemBody(slotId);
  } else if (const auto n = SlotNumber(slotId)) {
    if (BackpackAndChests* view = backpack.get()) view->RemoveItemSlot(*n);
  }
}

void InventoryScene::RefreshItem(const std::string& slotId) {
  if (IsBodyCode(slotId)) {
    // GetBodySlotFromName gives a cell without a null test, which is why the id is checked as a
    // body code first.
    if (ItensBody* cells = body.get()) cells->GetBodySlotFromName(slotId).UpdateUI();
    // A worn item sold changes the character as a drop on the body does.
    UpdateCharPanel();
  } else if (const auto n = SlotNumber(slotId)) {
    if (BackpackAndChests* view = backpack.get())
      if (DragAndDropCell* cell = view->GetSlot(*n)) cell->UpdateUI();
  }
}

}  // namespace gloomward
