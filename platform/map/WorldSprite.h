#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace platform {

// A picture standing upright on the map at its object's position, facing the viewer, drawn by
// the MapView. Data only. An inactive object is not drawn.
class WorldSprite : public engine::Component {
 public:
  std::string picture;  // resource path, as engine::picture(...) names it
  // Height of the picture in world units; the object's localScale (and its parents' up to the
  // marker) multiplies it.
  float size = 4;
  std::string label;     // drawn under the picture; empty: none
  float ringRadius = 0;  // world units of a flat circle on the ground under the sprite; 0: none
  engine::Color ringColor{255, 255, 255, 90};
  engine::Vec3 offset;  // local shift of the picture from the object's position (y up)
};

}  // namespace platform
