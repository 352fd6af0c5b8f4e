#pragma once

#include "engine/core/Object.h"

namespace gloomward {

class ItemDetailsInventory;

// How one item view behaves: whether it can be dragged, and the item panel that shows it.
struct DDDetails {
  bool dragDisabled = false;
  engine::Ref<ItemDetailsInventory> detailsPanel;  // empty: the panel kept as GameSession "ITEM_DETAILS"

  // The panel to show the item in; null when neither exists.
  ItemDetailsInventory* GetDetailsPanel() const;
};

}  // namespace gloomward
