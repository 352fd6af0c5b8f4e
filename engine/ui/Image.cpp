/*
 * Draws a colour or a tinted picture, cut off at the fill fraction, with an optional outline on
 * top.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Painter.h"

namespace engine {

void Image::draw(Painter& painter) const {
  Rect r = gameObject().worldRect();
  float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (picture.empty()) {
    if (fill > 0) painter.fillRect({r.x, r.y, r.w * fill, r.h}, color, rounding);
  } else {
    if (preserveAspect) {
      // A 200 by 100 rectangle gives a side of 100, moved 50 to the right.
      float side = std::min(r.w, r.h);
      r = {r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side};
    }
    // The source part shrinks with the width, so the picture is cut, not squeezed.
    if (fill > 0) painter.picture({r.x, r.y, r.w * fill, r.h}, picture, color, {0, 0, fill, 1});
  }
  if (outlineWidth > 0 && outline.a > 0) painter.strokeRect(gameObject().worldRect(), outline, outlineWidth, rounding);
}

}  // namespace engine
