#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
}

namespace gloomward {

// The character-details panel ("char-details"): one long text of the character's attributes.
class PanelCharDetails : public engine::Component {
 public:
  engine::Ref<engine::Label> details;

  void SetDetails(const std::string& text);
};

}  // namespace gloomward
