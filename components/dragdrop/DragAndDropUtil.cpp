/*
 * Defines the cell and item templates and places item views into cells. A cell's root holds the
 * decoration, while a child named "slot" holds the DragAndDropCell, and item views become children
 * of that slot. AddItemInSlotUI creates a view without touching the inventory; Move reparents an
 * existing one and then has the inventory follow.
 */
#include "components/dragdrop/DragAndDropUtil.h"

#include "components/dragdrop/DDCellComponent.h"
#include "components/dragdrop/DragAndDropCell.h"
#include "components/dragdrop/DragAndDropItem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/ItemInstance.h"
#include "services/ItemQueries.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr engine::Color CELL_BACK{14, 12, 16, 255};
constexpr engine::Color CELL_EMPTY{30, 26, 34, 255};
constexpr float FRAME_WIDTH = 6;

// Layers ignore touches by default, so the decoration drawn over a cell does not keep presses from
// it.
engine::Image& addLayer(GameObject& parent, const std::string& name, const RectTransform& rect, engine::Color color) {
  GameObject& object = parent.addChild(name);
  object.rect() = rect;
  auto& image = object.addComponent<engine::Image>(color, 12);
  image.raycastTarget = false;
  return image;
}

// Children are drawn in the order they are added: the item's slot lies above the background, glow
// and frame, and below the star, count and lock. Reordering these blocks changes what covers the
// item.
void buildCell(GameObject& root) {
  root.addComponent<engine::Image>(CELL_BACK, 14).raycastTarget = false;
  auto& decoration = root.addComponent<DDCellComponent>();
  decoration.gray = &addLayer(root, "gray", RectTransform::fill(FRAME_WIDTH), CELL_EMPTY).gameObject();
  // The glow is a ring inside the frame, so the item's own picture stays clear on it.
  auto& light = addLayer(root, "light", RectTransform::fill(FRAME_WIDTH), {0, 0, 0, 0});
  light.outlineWidth = 14;
  decoration.lightRarity = &light;
  // Glow, star, count and lock start hidden, so a cell nobody has updated yet looks empty.
  decoration.lightRarity->gameObject().setActive(false);
  auto& frame = addLayer(root, "frame", RectTransform::fill(), {0, 0, 0, 0});
  frame.outline = DDCellComponent::DEFAULT_FRAME;
  frame.outlineWidth = FRAME_WIDTH;
  frame.rounding = 14;
  decoration.frame = &frame;
  GameObject& slot = root.addChild("slot");
  slot.rect() = RectTransform::fill();
  // The cell and its decoration are on different objects, so the cell is given the reference here.
  slot.addComponent<DragAndDropCell>().component = &decoration;
  // Centred 26 in from the top right corner, a star 44 wide keeps 4 units from both edges.
  auto& star = addLayer(root, "star", RectTransform::at({1, 0}, {44, 44}, {-26, 26}), {255, 255, 255, 255});
  star.picture = std::string(engine::picture("Images/ui/star"));
  star.gameObject().setActive(false);
  decoration.star = &star;
  auto& count = Theme::addLabel(root, "count", RectTransform{{0, 0.6f}, {1, 1}, {8, 0}, {-12, -6}}, "", 34);
  count.style.horizontal = engine::Align::End;
  count.style.bold = true;
  count.gameObject().setActive(false);
  decoration.count = &count;
  // Shown instead of the cell while its row is not bought.
  auto& lock = addLayer(root, "lock", RectTransform::fill(), CELL_BACK);
  // Turned back on after addLayer, so that a shown lock catches the presses meant for the cell
  // beneath.
  lock.raycastTarget = true;
  auto& padlock = addLayer(lock.gameObject(), "padlock", RectTransform::fill(36), {150, 140, 130, 255});
  padlock.picture = std::string(engine::picture("Images/ui/padlock"));
  lock.gameObject().setActive(false);
}

void buildItem(GameObject& root) {
  root.rect() = RectTransform::fill(14);
  root.addComponent<engine::Image>().raycastTarget = true;
  root.addComponent<DragAndDropItem>();
}

}  // namespace

// Does not check whether the destination is free or the item allowed there; DropLogic does both
// before calling.
void DragAndDropUtil::Move(DragAndDropCell& source, DragAndDropCell& destination) {
  DragAndDropItem* view = source.GetDDItem();
  if (!view) return;
  view->gameObject().setParent(&destination.gameObject());
  view->gameObject().transform().localPosition = {};
  // Repainted while the view's slot id and the inventory both still say the old slot, so the entry
  // is found. UpdateInventory, called last, changes the two together.
  destination.UpdateUI();
  source.UpdateUI();
  UpdateInventory(destination);
}

void DragAndDropUtil::UpdateInventory(DragAndDropCell& cell) {
  if (DragAndDropItem* view = cell.GetDDItem()) view->UpdateInventory(cell.slotId);
}

// `slotId` is stored on the view as given and is not compared with the cell's own id. Inventory
// lookups for the view use the stored one.
DragAndDropItem& DragAndDropUtil::AddItemInSlotUI(const ItemInventory& item, const std::string& slotId,
                                                  DragAndDropCell& cell, const DDDetails& details) {
  GameObject* object = engine::Engine::current().templates().instantiate(ITEM_TEMPLATE, &cell.gameObject());
  object->setName("item");
  const ItemDetails& catalogue = GetDetails(item);
  auto* picture = object->getComponent<engine::Image>();
  picture->picture = GetSprite(catalogue);
  picture->color = GetColor(catalogue);
  auto* view = object->getComponent<DragAndDropItem>();
  view->SetItem(item);
  view->SetSlot(slotId);
  view->SetDDDetails(details);
  // Must follow SetItem and SetSlot: it looks up the inventory by the view's slot and, when an
  // entry exists, replaces the item just set with that copy.
  cell.UpdateUI();
  return *view;
}

// Needed before the first AddItemInSlotUI, which instantiates the item template by name.
void registerDragAndDropTemplates(engine::Templates& templates) {
  templates.add(DragAndDropUtil::CELL_TEMPLATE, buildCell);
  templates.add(DragAndDropUtil::ITEM_TEMPLATE, buildItem);
}

}  // namespace gloomward
