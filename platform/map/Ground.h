#pragma once

#include <string>

namespace platform {

class GroundBrush;

// What lies under the map's sprites: streets, water, parks and buildings, or a drawn land.
class Ground {
 public:
  virtual ~Ground() = default;
  // Paints what the brush's camera sees, and only that, so a city stays cheap per frame.
  virtual void draw(GroundBrush& brush) const = 0;
  // Where the ground comes from, for dump-tree.
  virtual std::string describe() const = 0;
};

}  // namespace platform
