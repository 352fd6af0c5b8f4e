/*
 * Writes the given text into the details label when one is set.
 */
#include "ui/PanelCharDetails.h"

#include "engine/ui/Label.h"

namespace gloomward {

void PanelCharDetails::SetDetails(const std::string& text) {
  if (engine::Label* label = details.get()) label->text = text;
}

}  // namespace gloomward
