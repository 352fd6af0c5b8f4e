/*
 * Checks where wrapped, aligned and coloured text lands and how far a text shrinks to fit. A fake
 * measure gives each character a fixed width, so positions can be worked out by hand without a
 * font. Tagged text goes through the tag parser first and then the layout, and the resulting lines
 * are flattened into pieces for comparison.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

// The style's own colour, which runs without a tag colour must end up with.
const Color PLAIN{235, 225, 205, 255};
const Color BROWN{0xa5, 0x2a, 0x2a, 0xff};
const Color RED{255, 0, 0, 255};

// Every character 10 units wide; line height 20.
float tenPerChar(std::string_view s) { return 10.0f * static_cast<float>(s.size()); }

struct Piece {
  float x;
  float y;
  std::string text;
  Color color;
  // Floats are compared exactly, which works because the chosen widths and heights give whole
  // numbers.
  bool operator==(const Piece&) const = default;
};

// Lets GoogleTest print readable pieces on a mismatch. Alpha is left out of the output, though the
// comparison may still depend on it.
std::ostream& operator<<(std::ostream& out, const Piece& p) {
  return out << "{" << p.x << "," << p.y << " \"" << p.text << "\" #" << int(p.color.r) << "," << int(p.color.g) << ","
             << int(p.color.b) << "}";
}

// A line without segments yields no piece, so a blank line shows only as a jump in y.
std::vector<Piece> pieces(const std::vector<TextLine>& lines) {
  std::vector<Piece> out;
  for (auto& line : lines)
    for (auto& s : line.segments) out.push_back({s.x, line.y, s.text, s.color});
  return out;
}

TextStyle styled(Align horizontal, Align vertical, bool wrap) {
  TextStyle style;
  style.color = PLAIN;
  style.horizontal = horizontal;
  style.vertical = vertical;
  style.wrap = wrap;
  return style;
}

struct LayoutCase {
  const char* what;
  const char* text;
  Rect area;
  TextStyle style;
  std::vector<Piece> expected;
};

class TaggedLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TaggedLayout, placesEachRunInItsColour) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(pieces(layoutText(parseColorTags(c.text), c.area, c.style, 20, tenPerChar)), c.expected) << c.what;
}

// In the first case "OFFENSIVE" is 90 wide in an area of 120, so it starts at 15. The blank line
// at y 60 leaves no piece, and "3%" follows seven characters at 15 + 70 = 85. In the second, two
// lines take 40 of 100, so centring starts them at 50 + 30 = 80. In the third, seven characters
// make 70 in an area of 40, and aligning to the end pushes the start to -30.
INSTANTIATE_TEST_SUITE_P(
    Table, TaggedLayout,
    ::testing::Values(
        // A details text: a coloured title, then a line that wraps; a blank line keeps its height.
        LayoutCase{"title and plain lines, centred",
                   "<color=#a52a2aff>OFFENSIVE</color>\nCRITICAL CHANCE: 5%\n\nDODGE: <color=red>3%</color>",
                   {0, 0, 120, 200},
                   styled(Align::Center, Align::Start, true),
                   {{15, 0, "OFFENSIVE", BROWN},
                    {20, 20, "CRITICAL", PLAIN},
                    {10, 40, "CHANCE: 5%", PLAIN},
                    {15, 80, "DODGE: ", PLAIN},
                    {85, 80, "3%", RED}}},
        LayoutCase{"a span broken by the wrap keeps its colour on both lines",
                   "aa <color=red>bb cc</color> dd",
                   {100, 50, 50, 100},
                   styled(Align::Start, Align::Center, true),
                   {{100, 80, "aa ", PLAIN}, {130, 80, "bb", RED}, {100, 100, "cc", RED}, {120, 100, " dd", PLAIN}}},
        LayoutCase{"no wrap: one long line, end-aligned",
                   "<color=red>ab</color>cd ef",
                   {0, 0, 40, 20},
                   styled(Align::End, Align::End, false),
                   {{-30, 0, "ab", RED}, {-10, 0, "cd ef", PLAIN}}}));

// Wrapping and alignment see the text the player reads: a tagged text lands exactly where the
// same text without tags does.
TEST(TaggedLayout, measuresOnlyTheVisibleText) {
  const std::string tagged = "<color=#a52a2aff>MAGIC RESISTENCE (%)</color>\nALL ELEMENTS: <color=red>12%</color>\n";
  std::vector<std::string> measured;
  auto recording = [&measured](std::string_view s) {
    // Each view is copied into a string, since it need not stay valid after the call.
    measured.emplace_back(s);
    return tenPerChar(s);
  };
  TextStyle style = styled(Align::Center, Align::Center, true);
  Rect area{0, 0, 150, 300};

  // Reduces each line to its starting x and full text, because the tagged version is cut into more
  // segments than the plain one.
  auto joined = [](const std::vector<TextLine>& lines) {
    std::vector<std::pair<float, std::string>> out;
    for (auto& line : lines) {
      std::string text;
      for (auto& s : line.segments) text += s.text;
      out.emplace_back(line.segments.empty() ? 0 : line.segments.front().x, text);
    }
    return out;
  };
  auto withTags = joined(layoutText(parseColorTags(tagged), area, style, 20, recording));
  auto withoutTags = joined(layoutText({{withoutColorTags(tagged), std::nullopt}}, area, style, 20, tenPerChar));

  EXPECT_EQ(withTags, withoutTags);
  // With nothing measured the loop below would pass without checking anything.
  ASSERT_FALSE(measured.empty());
  for (auto& s : measured) EXPECT_EQ(s.find("color"), std::string::npos) << "measured \"" << s << '"';
}

}  // namespace

struct FitCase {
  const char* name;
  std::string text;
  float width;
  bool wrap;
  float scale;
};

class FitScale : public ::testing::TestWithParam<FitCase> {};

// A text that shrinks to fit draws smaller only when its widest line is wider than the area.
TEST_P(FitScale, shrinksOnlyWhatIsTooWide) {
  TextStyle style = styled(Align::Center, Align::Center, GetParam().wrap);
  style.shrinkToFit = true;
  EXPECT_FLOAT_EQ(fitScale({{GetParam().text, std::nullopt}}, {0, 0, GetParam().width, 40}, style, tenPerChar),
                  GetParam().scale);
  // The same text and area with shrinking off must keep full size, however wide the text is.
  style.shrinkToFit = false;
  EXPECT_FLOAT_EQ(fitScale({{GetParam().text, std::nullopt}}, {0, 0, GetParam().width, 40}, style, tenPerChar), 1);
}

// "Recompensas" is 110 wide, so a width of 88 gives 88 / 110 = 0.8, while 22 would give 0.2 and is
// held at the minimum. "Sound effects" is 130 wide but wraps into lines of 50 and 70, which fit in
// 80. Wrapping cannot split a single long word, so "Big Recompensas" still shrinks to 0.8.
INSTANTIATE_TEST_SUITE_P(
    Table, FitScale,
    ::testing::Values(FitCase{"fits", "Arena", 80, false, 1}, FitCase{"longWord", "Recompensas", 88, false, 0.8f},
                      FitCase{"wrappedLinesFit", "Sound effects", 80, true, 1},
                      FitCase{"wrappedLongWord", "Big Recompensas", 88, true, 0.8f},
                      FitCase{"neverBelowTheFloor", "Recompensas", 22, false, TextStyle::MIN_FIT_SCALE}),
    [](const auto& info) { return std::string(info.param.name); });
