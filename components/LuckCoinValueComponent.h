#pragma once

#include "engine/core/Component.h"

namespace gloomward {

// On a label: shows the character's golden keys when it starts and on every "ValuesUpdated".
class LuckCoinValueComponent : public engine::Component {
 public:
  void start() override;
  void onDestroy() override;

  void ShowValue();
};

}  // namespace gloomward
