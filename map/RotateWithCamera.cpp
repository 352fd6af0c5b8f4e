#include "map/RotateWithCamera.h"

#include "map/CameraRotation.h"

namespace gloomward {

void RotateWithCamera::update() {
  if (const engine::GameObject* pivot = camera.get())
    gameObject().transform().localEulerAngles = {0, 0, pivot->transform().localEulerAngles.y};
}

void ResetCompass::ResetCamera() {
  if (engine::GameObject* pivot = camera.get()) pivot->transform().localEulerAngles = {0, 0, 0};
  // Else the next opening of the map would turn back to the yaw the player just left.
  CameraRotation::LAST_MAP_ROTATION_Y = 0;
}

}  // namespace gloomward
