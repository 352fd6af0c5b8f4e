#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

namespace engine {

// A progress bar filled from the left to `value` (0 to 1).
class FillBar : public Widget {
 public:
  float value = 0;
  Color background{24, 18, 22, 230};
  Color fill{178, 34, 34, 255};
  float rounding = 10;

  void draw(Painter& painter) const override;
  const char* kind() const override { return "bar"; }
  std::string describe() const override;
};

}  // namespace engine
