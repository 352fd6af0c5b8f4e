/*
 * Runs a button's listeners when it is pressed and draws it as a raised face over a darker base. A
 * button that is not interactable ignores presses and is drawn grey.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Painter.h"

namespace engine {

void Button::press() {
  if (!interactable) return;
  if (onAnyPress) onAnyPress();
  // Copy: a listener may remove the listeners or destroy the button.
  auto listeners = listeners_;
  for (auto& listener : listeners) listener();
}

void Button::draw(Painter& painter) const {
  if (!drawFace) return;
  Rect r = gameObject().worldRect();
  Color face = interactable ? color : Color{70, 66, 64, 255};
  float sink = pressed_ ? 6.0f : 0.0f;
  float depth = 10;
  painter.fillRect({r.x, r.y + depth, r.w, r.h - depth}, face.darker(0.45f), rounding);
  // At height 100 the face is 90 high; pressed, it moves down 6, leaving 4 units of base visible.
  Rect top{r.x, r.y + sink, r.w, r.h - depth};
  painter.fillRect(top, face, rounding);
  painter.fillRect({top.x + rounding / 2, top.y + 4, top.w - rounding, top.h * 0.42f},
                   face.darker(1.25f).withAlpha(110), rounding / 2);
  painter.strokeRect(top, Color{222, 184, 110, 230}, 3, rounding);
}

}  // namespace engine
