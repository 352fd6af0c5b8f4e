#pragma once

#include "engine/core/Component.h"

namespace platform {

// What a tap on a WorldSprite reaches: the nearest such component on the sprite's object or
// one of its ancestors. A tap is a press and release on the sprite's drawn picture without a
// drag; of several sprites under the pointer, the one nearest the camera is tapped.
class WorldTapTarget : public engine::Component {
 public:
  virtual void onWorldTap() = 0;
};

}  // namespace platform
