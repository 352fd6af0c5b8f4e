#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/DeltaInvoke.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace gloomward {

// The energy display: a bar filled to energy ÷ cap, "{0}/{1}", and the time to the next
// point while one is on its way. Refreshes when it starts, on "ValuesUpdated" and once a
// second; shows nothing new while no character is loaded.
class Energy : public engine::Component {
 public:
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Label> lblenergy;
  engine::Ref<engine::Label> lblnext;

  void start() override;
  void update() override;
  void onDestroy() override;

  void Refresh();

 private:
  std::optional<DeltaInvoke> invoker;
};

}  // namespace gloomward
