#pragma once

#include <string>

#include "components/inventory/ItemDetailsInventory.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
}

namespace gloomward {

class BackpackAndChests;
class ItensBody;
class PanelCharInfo;

// The inventory screen: the character panel, the body with its 13 cells, the attribute box,
// the backpack and chests, and the item panel. Closing it saves a changed inventory.
class InventoryScene : public engine::Component, public ItemViews {
 public:
  engine::Ref<ItensBody> body;
  engine::Ref<BackpackAndChests> backpack;
  engine::Ref<ItemDetailsInventory> details;
  engine::Ref<PanelCharInfo> charInfo;

  // Leaves the body view's item panel as GameSession "ITEM_DETAILS".
  void awake() override;
  void start() override;
  void onDestroy() override;

  void CloseInventory();
  // The panel that explains the attributes.
  void AttributesHelpClick();
  void RemoveItem(const std::string& slotId) override;
  void RefreshItem(const std::string& slotId) override;

 private:
  void UpdateCharPanel();
};

// Builds the scene "Inventory".
void buildInventoryScene(engine::Scene& scene);

}  // namespace gloomward
