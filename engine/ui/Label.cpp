/*
 * Draws the text in runs split by its colour tags; empty text draws nothing.
 */
#include "engine/ui/Label.h"

#include "engine/core/GameObject.h"

namespace engine {

void Label::draw(Painter& painter) const {
  if (!text.empty()) painter.text(gameObject().worldRect(), parseColorTags(text), style);
}

}  // namespace engine
