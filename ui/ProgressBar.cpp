/*
 * Writes the current and maximum values to two labels and sets the bar's fill, skipping any widget
 * that is not set.
 */
#include "ui/ProgressBar.h"

#include <string>

#include "engine/ui/FillBar.h"
#include "engine/ui/Label.h"

namespace gloomward {

void ProgressBar::UpdateProgress(float current, float maxValue) {
  if (auto* label = value.get()) label->text = std::to_string(static_cast<long long>(current));
  if (auto* label = max.get()) label->text = "Max: " + std::to_string(static_cast<long long>(maxValue));
  // The ratio is not clamped here: 150 of 100 passes 1.5 to the bar.
  if (auto* fill = bar.get()) fill->value = maxValue > 0 ? current / maxValue : 0;
}

}  // namespace gloomward
