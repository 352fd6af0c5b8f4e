#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of visible text; without a colour it takes the style's.
struct TextRun {
  std::string text;
  std::optional<Color> color;
  bool operator==(const TextRun&) const = default;
};

// Splits text written with `<color=#rrggbbaa>`, `<color=#rrggbb>` or `<color=name>` …
// `</color>` into runs. Spans nest (the innermost colour wins); one left open lasts to the
// end. A tag that is malformed, unknown or closes nothing stays in the text as written.
std::vector<TextRun> parseColorTags(std::string_view text);

// The text as it is seen: the runs' texts joined.
std::string withoutColorTags(std::string_view text);

}  // namespace engine
