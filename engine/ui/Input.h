#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Widget.h"

namespace engine {

class Engine;
class GameObject;

// The one road every pointer and key takes, from the window or from a script: the pointer
// stops at the topmost object that blocks it (a covering panel, the waiting panel), so what
// lies below is out of reach exactly as it would be for a finger. Positions are canvas units.
class Input {
 public:
  explicit Input(Engine& engine);

  void pointerDown(Vec2 position);
  void pointerMove(Vec2 position);
  void pointerUp(Vec2 position);
  void scroll(Vec2 position, float lines);
  void text(std::string_view typed);
  // Goes to the focused field; Escape then also presses the topmost cancel button the pointer
  // could reach (nothing when a covering panel without one lies above it).
  void key(Key key);
  // An arrow key went down or up; held keys are read each frame (the simulated walker).
  void setArrowHeld(ArrowKey key, bool held);
  bool arrowHeld(ArrowKey key) const { return arrowsHeld_[static_cast<int>(key)]; }

  // Fingers on a touch screen, by the device's finger id, for gestures of two fingers (a
  // pinch). They do not move the pointer: the device sends its first finger as the pointer
  // as well.
  struct Touch {
    std::int64_t finger = 0;
    Vec2 position;
  };
  void touchDown(std::int64_t finger, Vec2 position);
  void touchMove(std::int64_t finger, Vec2 position);
  void touchUp(std::int64_t finger);
  // The fingers down now, in the order they went down.
  const std::vector<Touch>& touches() const { return touches_; }

  // The topmost active object under the position whose widget blocks the pointer.
  GameObject* hitTest(Vec2 position, const GameObject* ignore = nullptr) const;
  GameObject* focused() const { return focused_.get(); }
  bool pointerHeld() const { return pressed_; }
  // Where the pointer was last seen.
  Vec2 pointerPosition() const { return lastPosition_; }
  // Where and in which frame the pointer last went down.
  Vec2 pressPosition() const { return pressPosition_; }
  std::uint64_t pressFrame() const { return pressFrame_; }

  // Pixels a pointer must travel before a press becomes a drag.
  static constexpr float DRAG_THRESHOLD = 12;

 private:
  void setFocus(GameObject* object);

  Engine& engine_;
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressPosition_;
  std::uint64_t pressFrame_ = 0;
  Vec2 lastPosition_;
  Ref<GameObject> clickTarget_;
  Ref<GameObject> pointerTarget_;
  Ref<GameObject> dragTarget_;
  Ref<GameObject> focused_;
  std::array<bool, 4> arrowsHeld_{};
  std::vector<Touch> touches_;
};

}  // namespace engine
