#pragma once

#include "platform/map/Ground.h"

namespace platform {

// The ground when no extract is given: a patchwork of fields with hedges, a few paths, ponds
// and copses, made up cell by cell from the cell's place alone, so it is the same on every
// run and reaches as far as the player walks.
class DrawnGround : public Ground {
 public:
  static constexpr float CELL = 26;  // world units across a field

  void draw(GroundBrush& brush) const override;
  std::string describe() const override { return "drawn ground"; }
};

}  // namespace platform
