/*
 * Turns pointer, wheel and touch input into the camera's yaw and height. start() hooks the map
 * view's handlers; onPress decides whether a drag walks the avatar or turns the map, and onHold
 * and onRelease follow that choice. Wheel lines gather until update() applies them together with
 * the two-finger pinch.
 */
#include "map/CameraRotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "map/AvatarDrag.h"
#include "platform/map/MapView.h"
#include "ui/LockUtil.h"

namespace gloomward {
namespace {

float normalisedYaw(float yaw) {
  // fmod keeps the sign, so -90 stays -90 and becomes 270 below, while 450 gives 90.
  float y = std::fmod(yaw, 360.0f);
  return y < 0 ? y + 360 : y;
}

}  // namespace

void CameraRotation::start() {
  if (platform::MapView* view = map.get()) {
    engine::Ref<CameraRotation> self = this;
    view->onPress = [self](const engine::PointerEvent& e) {
      if (CameraRotation* c = self.get()) c->onPress(e);
    };
    view->onHold = [self](const engine::PointerEvent& e) {
      if (CameraRotation* c = self.get()) c->onHold(e);
    };
    view->onRelease = [self](const engine::PointerEvent& e) {
      if (CameraRotation* c = self.get()) c->onRelease(e);
    };
    view->onWheel = [self](float lines) {
      if (CameraRotation* c = self.get()) c->wheelLines_ += lines;
    };
  }
  Rotate(LAST_MAP_ROTATION_Y);
  // Raising by nothing still clamps the height and sets the tilt that belongs to it.
  Raise(0);
}

void CameraRotation::onDestroy() {
  if (platform::MapView* view = map.get()) {
    view->onPress = nullptr;
    view->onHold = nullptr;
    view->onRelease = nullptr;
    view->onWheel = nullptr;
  }
}

float CameraRotation::Clamp(float height) { return std::clamp(height, CAMERA_MIN_POSITION, CAMERA_MAX_POSITION_X); }

// At the greatest height the tilt is CAMERA_MAX_ROTATION_X; 10 units lower it is 8.5 degrees less.
float CameraRotation::Tilt(float height) { return (CAMERA_MAX_POSITION_X - height) * -0.85f + CAMERA_MAX_ROTATION_X; }

float CameraRotation::PointerAngle(engine::Vec2 pivot, engine::Vec2 pointer) {
  const float right = pointer.x - pivot.x;
  const float up = pivot.y - pointer.y;
  return std::atan2(up, right) * 180 / std::numbers::pi_v<float>;
}

// Only the vertical gap counts, so two fingers side by side have distance 0.
float CameraRotation::PinchDistance(engine::Vec2 first, engine::Vec2 second) { return std::fabs(first.y - second.y); }

void CameraRotation::Raise(float by) {
  engine::GameObject* cam = camera.get();
  if (!cam) return;
  engine::Transform& t = cam->transform();
  t.localPosition.y = Clamp(t.localPosition.y + by);
  t.localEulerAngles.x = Tilt(t.localPosition.y);
}

void CameraRotation::Rotate(float yaw) {
  engine::GameObject* pivot = cameraNode.get();
  if (!pivot) return;
  pivot->transform().localEulerAngles = {0, normalisedYaw(yaw), 0};
  LAST_MAP_ROTATION_Y = pivot->transform().localEulerAngles.y;
}

float CameraRotation::pointerAngle(engine::Vec2 pointer) const {
  const platform::MapView* view = map.get();
  return view ? PointerAngle(view->pivotScreenPosition(), pointer) : 0;
}

void CameraRotation::update() {
  // Emptied before the lock is checked, so wheel turns made while the map is locked are dropped,
  // not applied once it unlocks.
  const float lines = std::exchange(wheelLines_, 0.0f);
  if (!LockUtil::IsMapNotLocked()) return;
  if (lines != 0) Raise(lines * WHEEL_AXIS_PER_LINE * WHEEL_RAISE);
  pinch(engine::Engine::current().input().touches());
}

void CameraRotation::pinch(const std::vector<engine::Input::Touch>& touches) {
  if (touches.size() != 2) {
    firstTouch.reset();
    secondTouch.reset();
    return;
  }
  const float d = PinchDistance(touches[0].position, touches[1].position);
  // The first update with two fingers only stores their distance; without this a new pinch would
  // jump by the difference from the last one.
  const bool stored = firstTouch && secondTouch;
  firstTouch = touches[0];
  secondTouch = touches[1];
  if (stored) Raise((d - xDistanceTouch) / PINCH_DIVISOR);
  xDistanceTouch = d;
  // Two fingers down are no drag of one.
  isMapClicked = false;
}

void CameraRotation::onPress(const engine::PointerEvent& event) {
  if (!LockUtil::IsMapNotLocked() || engine::Engine::current().input().touches().size() >= 2) return;
  if (AvatarDrag* drag = avatarDrag.get(); drag && drag->press(event.position)) {
    walking_ = true;
    return;
  }
  const engine::GameObject* pivot = cameraNode.get();
  if (!pivot) return;
  isMapClicked = true;
  mouseDownAngle = pointerAngle(event.position);
  // Angle and yaw at the press stay fixed during the drag; each hold computes from them, so
  // rounding does not add up.
  playerRotationMouseDown = pivot->transform().localEulerAngles.y;
}

void CameraRotation::onHold(const engine::PointerEvent& event) {
  if (walking_) {
    if (AvatarDrag* drag = avatarDrag.get()) drag->hold(event.position);
    return;
  }
  if (!isMapClicked || !LockUtil::IsMapNotLocked() || engine::Engine::current().input().touches().size() >= 2) return;
  // Pressed at 30 with yaw 350 and now at 50, the delta 20 gives 370, normalised to 10. Crossing
  // from 170 to -170 gives -340, which normalises to the same yaw as 20.
  deltaAngleRotation = pointerAngle(event.position) - mouseDownAngle;
  Rotate(playerRotationMouseDown + deltaAngleRotation);
}

void CameraRotation::onRelease(const engine::PointerEvent& event) {
  if (walking_) {
    onHold(event);
    walking_ = false;
    return;
  }
  // The release position counts as a last hold, and must come before isMapClicked is cleared,
  // since onHold checks it.
  onHold(event);
  isMapClicked = false;
  mouseDownAngle = 0;
  deltaAngleRotation = 0;
}

}  // namespace gloomward
