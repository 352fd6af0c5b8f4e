#pragma once

#include <string>

#include "components/dragdrop/DDDetails.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/Inventory.h"

namespace engine {
class GameObject;
}

namespace gloomward {

class DragAndDropCell;
class ItemDetailsInventory;

// The 13 body cells, each the child "slot" of a child named after its place ("hand1",
// "helmet", ...).
class ItensBody : public engine::Component {
 public:
  engine::Ref<ItemDetailsInventory> details;  // the item panel of the body's item views

  // Shows every worn item in its cell, with these item-view details.
  void AddItensBody(const Inventory& inventory, const DDDetails& itemDetails);
  // Throws std::invalid_argument "Body slot not found. slot=" + code for a code that is no body
  // slot, std::out_of_range "Slot not found name=" + child name when the layout lacks the cell.
  DragAndDropCell& GetBodySlotFromName(const std::string& code) const;
  void RemoveItemBody(const std::string& code);
};

// The body cells inside `parent`, laid out as a figure: head, shoulders, hands, waist, legs.
ItensBody& addItensBody(engine::GameObject& parent, const engine::RectTransform& rect);

}  // namespace gloomward
