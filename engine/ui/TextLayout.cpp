/*
 * Turns coloured runs into placed lines. The runs' texts are joined into one string, lines are
 * found as index ranges in it, and each line is then cut where runs begin and end, so a word in
 * several colours still wraps as one. fitScale breaks lines the same way, at the unscaled size.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// Where a line lies in the visible text, [begin, end).
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Splits a paragraph at single spaces; a line starts at its first non-empty word, so leading
// spaces of a paragraph or of a wrapped line are not drawn.
void wrapParagraph(std::string_view text, Span paragraph, float width, const MeasureText& measure,
                   std::vector<Span>& lines) {
  // begin == end means that the line holds no word yet.
  Span line{paragraph.begin, paragraph.begin};
  std::size_t pos = paragraph.begin;
  while (true) {
    std::size_t space = text.find(' ', pos);
    // The search runs over the whole text, so a space found beyond the paragraph must not stretch
    // its last word.
    Span word{pos, space == std::string_view::npos || space > paragraph.end ? paragraph.end : space};
    Span candidate{line.begin == line.end ? word.begin : line.begin, word.end};
    // The first word of a line goes in even when it is too wide, so words are not split. At one
    // unit a character and width 5, "ab cd ef" gives "ab cd", then "ef".
    if (line.begin != line.end && measure(text.substr(candidate.begin, candidate.end - candidate.begin)) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    if (word.end == paragraph.end) break;
    pos = word.end + 1;
  }
  // An empty paragraph arrives here with an empty span, which keeps its place as a blank line.
  lines.push_back(line);
}

std::vector<Span> lineSpans(std::string_view text, float width, bool wrap, const MeasureText& measure) {
  std::vector<Span> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t feed = text.find('\n', start);
    Span paragraph{start, feed == std::string_view::npos ? text.size() : feed};
    if (wrap)
      wrapParagraph(text, paragraph, width, measure, lines);
    else
      lines.push_back(paragraph);
    // The text after the last feed is a line too, even when empty: "a\n" gives two lines and an
    // empty text gives one.
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  return lines;
}

float aligned(Align align, float start, float span, float size) {
  switch (align) {
    case Align::Start:
      return start;
    case Align::Center:
      // A size larger than the span makes the difference negative, so the overflow is shared by
      // both sides.
      return start + (span - size) / 2;
    case Align::End:
      return start + span - size;
  }
  return start;
}

}  // namespace

float fitScale(const std::vector<TextRun>& runs, const Rect& area, const TextStyle& style, const MeasureText& measure) {
  if (!style.shrinkToFit) return 1;
  std::string visible;
  for (auto& run : runs) visible += run.text;
  float widest = 0;
  for (Span span : lineSpans(visible, area.w, style.wrap, measure))
    widest = std::max(widest, measure(std::string_view(visible).substr(span.begin, span.end - span.begin)));
  // The second test keeps zero out of the divisor below.
  if (widest <= area.w || widest <= 0) return 1;
  return std::max(area.w / widest, TextStyle::MIN_FIT_SCALE);
}

std::vector<TextLine> layoutText(const std::vector<TextRun>& runs, const Rect& area, const TextStyle& style,
                                 float lineHeight, const MeasureText& measure) {
  std::string visible;
  std::vector<std::size_t> runStarts;
  for (auto& run : runs) {
    runStarts.push_back(visible.size());
    visible += run.text;
  }
  // This view points into `visible`, which must not change from here on.
  std::string_view text = visible;
  std::vector<Span> spans = lineSpans(text, area.w, style.wrap, measure);

  std::vector<TextLine> lines;
  float y = aligned(style.vertical, area.y, area.h, lineHeight * static_cast<float>(spans.size()));
  for (Span span : spans) {
    TextLine& line = lines.emplace_back(TextLine{y, {}});
    float x = aligned(style.horizontal, area.x, area.w, measure(text.substr(span.begin, span.end - span.begin)));
    for (std::size_t i = 0; i < runs.size(); ++i) {
      // The overlap of line and run: line [4, 9) and run [0, 6) share [4, 6). Without overlap
      // begin reaches end and the run is skipped.
      std::size_t begin = std::max(span.begin, runStarts[i]);
      std::size_t end = std::min(span.end, runStarts[i] + runs[i].text.size());
      if (begin >= end) continue;
      // From the line's start, not summed piece by piece, so pieces meet exactly.
      float offset = begin == span.begin ? 0 : measure(text.substr(span.begin, begin - span.begin));
      line.segments.push_back(
          {x + offset, std::string(text.substr(begin, end - begin)), runs[i].color.value_or(style.color)});
    }
    y += lineHeight;
  }
  return lines;
}

}  // namespace engine
