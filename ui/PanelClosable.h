#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gloomward {

// Shows, hides or removes a panel from a button's listener.
class PanelClosable : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;  // what ShowPanel and ClosePanel show and hide

  void ShowPanel();
  void ClosePanel();
  // Removes this component's own object.
  void DestroyPanel();
};

}  // namespace gloomward
