#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gloomward {

// The compass needle: turned about the screen's axis by the camera pivot's yaw each frame.
class RotateWithCamera : public engine::Component {
 public:
  engine::Ref<engine::GameObject> camera;  // the pivot

  void update() override;
};

// The north button: turns the view back to north, and the next opening of the map too.
class ResetCompass : public engine::Component {
 public:
  engine::Ref<engine::GameObject> camera;  // the pivot

  void ResetCamera();
};

}  // namespace gloomward
