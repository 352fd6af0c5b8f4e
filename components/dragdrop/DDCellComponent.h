#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "model/Inventory.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace gloomward {

// The decoration of a cell: the glow and frame in the item's rarity colour, the star of
// tier-2 items, the stack count, and the gray background of an empty cell.
class DDCellComponent : public engine::Component {
 public:
  static constexpr engine::Color DEFAULT_FRAME{38, 38, 38, 255};

  engine::Ref<engine::Image> lightRarity;
  engine::Ref<engine::Image> frame;
  engine::Ref<engine::Image> star;
  engine::Ref<engine::Label> count;
  engine::Ref<engine::GameObject> gray;

  // No item: the default look. `super` highlights the selected item.
  void UpdateUI(const ItemInventory* item, bool super);
};

}  // namespace gloomward
