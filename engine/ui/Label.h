#pragma once

#include <string>

#include "engine/ui/Painter.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Widget.h"

namespace engine {

// Shows `text`, whose colour tags (see RichText.h) colour parts of it.
class Label : public Widget {
 public:
  std::string text;
  TextStyle style;

  Label() = default;
  explicit Label(std::string t, float size = 40) : text(std::move(t)) { style.size = size; }

  void draw(Painter& painter) const override;
  const char* kind() const override { return "label"; }
  // What the player reads, without the tags.
  std::string describe() const override { return withoutColorTags(text); }
};

}  // namespace engine
