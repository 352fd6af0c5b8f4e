#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
}

namespace gloomward {

// The lower menu bar of the screens opened on the map: the character's gold, keys and gems,
// shown again whenever "ValuesUpdated" is raised; its close button goes home.
class PanelInferior : public engine::Component {
 public:
  engine::Ref<engine::Label> gold;
  engine::Ref<engine::Label> keys;
  engine::Ref<engine::Label> gems;

  void start() override;
  void onDestroy() override;
  void Refresh();
  void Close();
};

}  // namespace gloomward
