#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace platform {
class MapView;
}

namespace gloomward {

// A drag that starts on the avatar walks the simulated walker towards the point under the
// finger, at walking speed, and on to where the drag ended (a replayed track or a receiver is
// not moved; a walking key takes over).
class AvatarDrag : public engine::Component {
 public:
  static constexpr float GRAB_RADIUS = 110;  // canvas units around the avatar's foot

  engine::Ref<platform::MapView> map;
  engine::Ref<engine::GameObject> avatar;

  // Whether the press is on the avatar; the walk starts with the first hold.
  bool press(engine::Vec2 at);
  void hold(engine::Vec2 at);
};

}  // namespace gloomward
