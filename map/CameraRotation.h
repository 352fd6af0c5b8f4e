#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widget.h"

namespace platform {
class MapView;
}

namespace gloomward {

class AvatarDrag;

// The map camera: a drag around the avatar turns the view, a pinch or the mouse wheel raises
// and lowers the camera, which tilts as it goes; the yaw is kept for the next opening of the
// map. Reads the view's pointer callbacks and the engine's touches; nothing moves while the
// map is locked.
class CameraRotation : public engine::Component {
 public:
  static constexpr float CAMERA_MAX_POSITION_X = 45;  // highest camera, world units
  static constexpr float CAMERA_MIN_POSITION = 17;    // lowest camera, world units
  static constexpr float CAMERA_MAX_ROTATION_X = 50;  // pitch at the highest point, degrees
  static constexpr float WHEEL_RAISE = 10;            // world units per unit of wheel axis
  // A wheel notch as the wheel axis counts it.
  static constexpr float WHEEL_AXIS_PER_LINE = 0.1f;
  static constexpr float PINCH_DIVISOR = 25;
  // The pivot's yaw, degrees in [0, 360), kept across screen loads.
  static inline float LAST_MAP_ROTATION_Y = 0;

  engine::Ref<engine::GameObject> cameraNode;  // the pivot
  engine::Ref<engine::GameObject> camera;
  engine::Ref<platform::MapView> map;
  engine::Ref<AvatarDrag> avatarDrag;  // takes the presses that start on the avatar

  void start() override;
  void update() override;
  void onDestroy() override;

  // Height kept within 17 … 45.
  static float Clamp(float height);
  // The pitch for a height: 50 at 45, 26.2 at 17.
  static float Tilt(float height);
  // Degrees from the screen's right to the pivot→pointer direction, 0 … 180, negative when
  // the pointer is below the pivot (canvas y grows downwards).
  static float PointerAngle(engine::Vec2 pivot, engine::Vec2 pointer);
  // The two fingers' vertical distance: only it zooms.
  static float PinchDistance(engine::Vec2 first, engine::Vec2 second);

  // Raises the camera (negative: lowers), then clamps and tilts.
  void Raise(float by);
  // Sets the pivot's yaw and remembers it.
  void Rotate(float yaw);

 private:
  void onPress(const engine::PointerEvent& event);
  void onHold(const engine::PointerEvent& event);
  void onRelease(const engine::PointerEvent& event);
  void pinch(const std::vector<engine::Input::Touch>& touches);
  float pointerAngle(engine::Vec2 pointer) const;

  bool isMapClicked = false;
  bool walking_ = false;  // the press is the avatar's drag
  float mouseDownAngle = 0;
  float playerRotationMouseDown = 0;
  float deltaAngleRotation = 0;
  std::optional<engine::Input::Touch> firstTouch;
  std::optional<engine::Input::Touch> secondTouch;
  float xDistanceTouch = 0;
  float wheelLines_ = 0;  // turned since the last frame
};

}  // namespace gloomward
