#pragma once

#include <string>

#include "engine/ui/Painter.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label : public Widget {
 public:
  std::string text;
  TextStyle style;

  Label() = default;
  explicit Label(std::string t, float size = 40) : text(std::move(t)) { style.size = size; }

  void draw(Painter& painter) const override;
  const char* kind() const override { return "label"; }
  std::string describe() const override { return text; }
};

}  // namespace engine
