#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Widget.h"

namespace gloomward {

class BackpackAndChests;

// A tab of the backpack view: an item dropped on it goes to the first free cell of its panel.
class TabInventory : public engine::Widget {
 public:
  int tabId = 0;  // 0 backpack, 1 to 3 the chests
  engine::Ref<BackpackAndChests> backpack;

  bool acceptsDrop() const override { return true; }
  void onDrop(const engine::PointerEvent&) override { OnDrop(); }
  void OnDrop();
};

}  // namespace gloomward
