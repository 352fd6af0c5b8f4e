#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "model/NPCLevel.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Templates;
}  // namespace engine

namespace gloomward {

class ButtonPrice;

// The panel "items-panel" of an NPC level-up: what the level asks for (each item with its count,
// then the gold), and two ways to pay, by handing the items in or with gems.
class PanelItems : public engine::Component {
 public:
  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> message;
  engine::Ref<engine::GameObject> rows;
  engine::Ref<ButtonPrice> gemButton;
  engine::Ref<engine::Button> itemsButton;

  void Set(const std::string& titleText, const std::string& messageText, const NPCLevel& level,
           std::function<void()> useItems, std::function<void()> useGems);
  void UseItems();
  void UseGems();
  void Close();

 private:
  std::function<void()> useItems_;
  std::function<void()> useGems_;
};

// Locks input and the map and shows the panel on top; nullptr without the template.
engine::GameObject* ShowPanelItems(const std::string& title, const std::string& message, const NPCLevel& level,
                                   std::function<void()> useItems, std::function<void()> useGems);
void registerItemsPanelTemplate(engine::Templates& templates);

}  // namespace gloomward
