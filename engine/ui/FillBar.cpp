/*
 * Draws a bar as background, filled part and outline, in that order so the outline stays visible.
 */
#include "engine/ui/FillBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Painter.h"

namespace engine {

void FillBar::draw(Painter& painter) const {
  Rect r = gameObject().worldRect();
  painter.fillRect(r, background, rounding);
  // A value of 1.7 draws as a full bar, and zero or less draws no fill.
  float v = std::clamp(value, 0.0f, 1.0f);
  if (v > 0) painter.fillRect({r.x, r.y, r.w * v, r.h}, fill, rounding);
  painter.strokeRect(r, Color{222, 184, 110, 200}, 2, rounding);
}

std::string FillBar::describe() const {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", std::clamp(value, 0.0f, 1.0f) * 100);
  return text;
}

}  // namespace engine
