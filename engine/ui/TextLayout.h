#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RichText.h"

namespace engine {

// Width of a visible text in the units of the area it is laid out in.
using MeasureText = std::function<float(std::string_view)>;

// Part of a line in one colour; `x` is where it starts.
struct TextSegment {
  float x = 0;
  std::string text;
  Color color;
};

// One line of text; `y` is its top. A blank line has no segments but keeps its height.
struct TextLine {
  float y = 0;
  std::vector<TextSegment> segments;
};

// Places runs in `area`: greedy word wrap when the style wraps (line feeds always break),
// then the style's alignment. Only the visible text is measured, so colours change nothing
// but the segments' colours.
std::vector<TextLine> layoutText(const std::vector<TextRun>& runs, const Rect& area, const TextStyle& style,
                                 float lineHeight, const MeasureText& measure);

// The fraction of the style's size at which the widest line fits the area's width: 1 when it
// fits already or the style does not shrink to fit, never below TextStyle::MIN_FIT_SCALE.
float fitScale(const std::vector<TextRun>& runs, const Rect& area, const TextStyle& style, const MeasureText& measure);

}  // namespace engine
