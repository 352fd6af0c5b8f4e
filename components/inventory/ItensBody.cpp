/*
 * Builds the thirteen body cells from one table and later finds them again through that same
 * table. addItensBody names each cell's object after the table's name and stores the short code as
 * the cell's slotId. GetBodySlotFromName goes the other way, from the code to the named child and
 * its "slot". Filling and clearing a cell both use that lookup, so the codes in an inventory have
 * to match the table.
 */
#include "components/inventory/ItensBody.h"

#include <stdexcept>
#include <string_view>

#include "components/dragdrop/DragAndDropCell.h"
#include "components/dragdrop/DragAndDropUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

namespace {

// The code is what an inventory slot carries, the name is the child object's name; column and row
// count from 0 at the top left.
struct BodyPlace {
  std::string_view code;
  const char* name;
  int column;
  int row;
};

// Where each body cell stands in the figure, three columns by five rows.
constexpr BodyPlace PLACES[] = {
    {"nec", "necklace", 0, 0},  {"hel", "helmet", 1, 0}, {"pau", "paudron", 2, 0}, {"han1", "hand1", 0, 1},
    {"arm", "armor", 1, 1},     {"han2", "hand2", 2, 1}, {"glo", "gloves", 0, 2},  {"bel", "belt", 1, 2},
    {"bra", "bracelets", 2, 2}, {"rin1", "ring1", 0, 3}, {"pan", "pants", 1, 3},   {"rin2", "ring2", 2, 3},
    {"boo", "boots", 1, 4},
};

constexpr float CELL = 122;
constexpr float GAP = 12;

}  // namespace

void ItensBody::AddItensBody(const Inventory& inventory, const DDDetails& itemDetails) {
  for (const Slot& entry : inventory.body) {
    DragAndDropCell& cell = GetBodySlotFromName(entry.i);
    // Emptied first, so the new item replaces the old one. Cells without an entry in
    // inventory.body are not touched and keep what they show.
    cell.DestroyItem();
    DragAndDropUtil::AddItemInSlotUI(entry.item, entry.i, cell, itemDetails);
  }
}

DragAndDropCell& ItensBody::GetBodySlotFromName(const std::string& code) const {
  for (const BodyPlace& place : PLACES) {
    if (place.code != code) continue;
    GameObject* holder = gameObject().findChild(place.name);
    GameObject* slot = holder ? holder->findChild("slot") : nullptr;
    auto* cell = slot ? slot->getComponent<DragAndDropCell>() : nullptr;
    // A missing place, a missing "slot" child and a missing component all end here, because each
    // step passes null on.
    if (!cell) throw std::out_of_range(std::string("Slot not found name=") + place.name);
    return *cell;
  }
  throw std::invalid_argument("Body slot not found. slot=" + code);
}

void ItensBody::RemoveItemBody(const std::string& code) { GetBodySlotFromName(code).DestroyItem(); }

ItensBody& addItensBody(GameObject& parent, const RectTransform& rect) {
  GameObject& root = parent.addChild("body");
  root.rect() = rect;
  auto& body = root.addComponent<ItensBody>();
  engine::Templates& templates = engine::Engine::current().templates();
  for (const BodyPlace& place : PLACES) {
    GameObject* cell = templates.instantiate(DragAndDropUtil::CELL_TEMPLATE, &root);
    cell->setName(place.name);
    // One step is 122 + 12 = 134, so "hand2" in column 2, row 1 starts at (268, 134) and ends at
    // (390, 256).
    const engine::Vec2 topLeft{static_cast<float>(place.column) * (CELL + GAP),
                               static_cast<float>(place.row) * (CELL + GAP)};
    cell->rect() = RectTransform{{0, 0}, {0, 0}, topLeft, {topLeft.x + CELL, topLeft.y + CELL}};
    // The template must contain a "slot" child with a DragAndDropCell; neither pointer is tested
    // here.
    cell->find("slot")->getComponent<DragAndDropCell>()->slotId = std::string(place.code);
  }
  return body;
}

}  // namespace gloomward
