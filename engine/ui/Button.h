#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

namespace engine {

// A raised, pressable button. Its text is a Label on a child object. A tap that goes down
// and comes up on the button calls its listeners in the order they were added, unless the
// button is not interactable.
class Button : public Widget {
 public:
  Color color{122, 38, 30, 255};  // the face colour; the bevel and shadow are derived from it
  float rounding = 18;
  bool interactable = true;
  bool drawFace = true;  // false: an invisible button over a picture or a panel
  bool cancel = false;   // closes its panel: Escape presses the topmost one within reach

  // Runs on every press of any interactable button, before its listeners: the interface's
  // click sound, set once by the layer above rather than by every screen.
  static inline std::function<void()> onAnyPress;

  Button() = default;
  explicit Button(Color face) : color(face) {}

  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  // Runs the listeners as a tap would.
  void press();

  void draw(Painter& painter) const override;
  bool blocksPointer() const override { return true; }
  const char* kind() const override { return "button"; }
  std::string describe() const override { return interactable ? "" : "(disabled)"; }
  bool acceptsClick() const override { return true; }
  void onClick() override { press(); }
  bool acceptsPointer() const override { return true; }
  void onPointerDown(const PointerEvent&) override { pressed_ = true; }
  void onPointerUp(const PointerEvent&) override { pressed_ = false; }

 private:
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace engine
