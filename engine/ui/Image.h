#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

namespace engine {

// A plain colour (no picture) or a picture tinted by the colour. `fillAmount` shows that
// fraction of it, from the left.
class Image : public Widget {
 public:
  std::string picture;  // resource path, empty for a plain colour
  Color color{255, 255, 255, 255};
  float fillAmount = 1;
  float rounding = 0;
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;
  bool preserveAspect = true;  // pictures keep their square shape inside the rectangle
  bool raycastTarget = true;

  Image() = default;
  explicit Image(Color c, float round = 0) : color(c), rounding(round) {}

  void draw(Painter& painter) const override;
  bool blocksPointer() const override { return raycastTarget && color.a > 0; }
};

}  // namespace engine
