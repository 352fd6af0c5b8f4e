#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine {

// An on/off switch drawn as a check box at its left edge; a tap flips it.
class Toggle : public Widget {
 public:
  bool isOn = false;
  std::function<void(bool)> onValueChanged;

  void setIsOn(bool on);

  void draw(Painter& painter) const override;
  bool blocksPointer() const override { return true; }
  const char* kind() const override { return "toggle"; }
  std::string describe() const override { return isOn ? "on" : "off"; }
  bool acceptsClick() const override { return true; }
  void onClick() override { setIsOn(!isOn); }
};

}  // namespace engine
