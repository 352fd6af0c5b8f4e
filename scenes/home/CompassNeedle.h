#pragma once

#include "engine/ui/Widget.h"

namespace gloomward {

// The compass needle, drawn turned by its object's Euler z angle (degrees, counter-clockwise
// on the screen): red towards north, pale towards south.
class CompassNeedle : public engine::Widget {
 public:
  void draw(engine::Painter& painter) const override;
};

}  // namespace gloomward
