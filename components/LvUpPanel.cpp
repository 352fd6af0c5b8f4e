#include "components/LvUpPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace gloomward {

void LvUpPanel::start() {
  if (auto* button = rewardButton.get()) button->addListener([this] { gameObject().destroy(); });
}

}  // namespace gloomward
