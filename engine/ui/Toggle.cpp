/*
 * Keeps an on/off state, reports its changes to one listener and draws it as a box with an inner
 * mark.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Painter.h"

namespace engine {

void Toggle::setIsOn(bool on) {
  if (on == isOn) return;
  // Stored before the call, so a listener that reads the toggle sees the new state.
  isOn = on;
  if (onValueChanged) onValueChanged(isOn);
}

void Toggle::draw(Painter& painter) const {
  Rect r = gameObject().worldRect();
  float side = std::min(r.h, 72.0f);
  Rect box{r.x, r.y + (r.h - side) / 2, side, side};
  painter.fillRect(box, Color{18, 14, 20, 235}, 10);
  painter.strokeRect(box, Color{222, 184, 110, 255}, 3, 10);
  if (isOn) painter.fillRect({box.x + 14, box.y + 14, box.w - 28, box.h - 28}, Color{90, 200, 90, 255}, 6);
}

}  // namespace engine
