/*
 * Checks how text with colour tags is split into runs, each holding its visible text and an
 * optional colour. A table covers valid, nested and malformed tags, and a last test covers the
 * text with its tags removed. Anything not recognised as a colour tag has to survive as ordinary
 * text.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

const Color BROWN{0xa5, 0x2a, 0x2a, 0xff};
const Color RED{255, 0, 0, 255};
const Color HALF_GREEN{0x00, 0x80, 0x00, 0x80};

struct TagCase {
  const char* what;
  const char* text;
  // An empty colour in a run means that no tag applies to it.
  std::vector<TextRun> runs;
};

class ColorTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(ColorTags, splitIntoRuns) {
  const TagCase& c = GetParam();
  EXPECT_EQ(parseColorTags(c.text), c.runs) << c.what;
}

// Colours nest like a stack: in "a", "b", "c" the inner colour covers only "b", and its closing
// tag brings the outer one back for "c". Neighbouring runs of equal colour merge, so "a" and "b"
// in the same red become "ab". A malformed tag is kept as text, and its closing tag then has
// nothing to close and stays too. Reading goes on inside a broken tag, so "<color=" followed by a
// good tag still gives a red "x".
INSTANTIATE_TEST_SUITE_P(
    Table, ColorTags,
    ::testing::Values(
        TagCase{"plain", "CRITICAL CHANCE: 5%", {{"CRITICAL CHANCE: 5%", {}}}}, TagCase{"empty", "", {}},
        TagCase{"title line",
                "<color=#a52a2aff>OFFENSIVE</color>\nDODGE: 3%\n",
                {{"OFFENSIVE", BROWN}, {"\nDODGE: 3%\n", {}}}},
        TagCase{"six digits are opaque", "<color=#FF0000>hot</color>", {{"hot", RED}}},
        TagCase{"named colour", "a<color=red>   >>>   </color>b", {{"a", {}}, {"   >>>   ", RED}, {"b", {}}}},
        TagCase{"two spans",
                "<color=#ff0000ff>a</color> and <color=#00800080>b</color>",
                {{"a", RED}, {" and ", {}}, {"b", HALF_GREEN}}},
        TagCase{"nested: innermost wins, closing pops",
                "<color=#ff0000>a<color=#00800080>b</color>c</color>d",
                {{"a", RED}, {"b", HALF_GREEN}, {"c", RED}, {"d", {}}}},
        TagCase{"same colour twice leaves one run", "<color=red>a<color=#ff0000>b</color></color>", {{"ab", RED}}},
        TagCase{"unclosed lasts to the end", "x<color=#ff0000>rest", {{"x", {}}, {"rest", RED}}},
        TagCase{"stray closing tag stays", "a</color>b", {{"a</color>b", {}}}},
        TagCase{"five digits", "<color=#ff000>a</color>", {{"<color=#ff000>a</color>", {}}}},
        TagCase{"seven digits", "<color=#ff00000>a</color>", {{"<color=#ff00000>a</color>", {}}}},
        TagCase{"not hex", "<color=#gg0000>a", {{"<color=#gg0000>a", {}}}},
        TagCase{"sign inside the digits", "<color=#-f0000>a", {{"<color=#-f0000>a", {}}}},
        TagCase{"unknown name", "<color=reddish>a", {{"<color=reddish>a", {}}}},
        TagCase{"no closing bracket", "<color=#ff0000 a", {{"<color=#ff0000 a", {}}}},
        TagCase{"other tags stay", "<b>bold</b> <", {{"<b>bold</b> <", {}}}},
        TagCase{"broken tag before a good one", "<color=<color=red>x</color>", {{"<color=", {}}, {"x", RED}}}));

TEST(ColorTags, visibleTextKeepsEveryCharacterThatIsNotATag) {
  EXPECT_EQ(withoutColorTags("<color=#a52a2aff>OFFENSIVE</color>\n<b>x</color>"), "OFFENSIVE\n<b>x</color>");
}

}  // namespace
