/*
 * Draws scenes into a painter that records text runs, to check what labels and input fields hand
 * over. A label's colour tags turn into coloured runs and are absent from the tree dump and from
 * script expectations, while an input field's text stays literal.
 */
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "SilentPainter.h"
#include "TestScene.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/TreeDump.h"
#include "engine/ui/Draw.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Remembers the runs of every text drawn.
struct RunRecorder : SilentPainter {
  // One entry per text call, in drawing order.
  std::vector<std::vector<TextRun>> texts;
  void text(const Rect&, const std::vector<TextRun>& runs, const TextStyle&) override { texts.push_back(runs); }
};

struct TaggedLabelScene : TestEngine {
  TaggedLabelScene() {
    open("Details", [](Scene& s) {
      createCanvas(s).addChild("level").addComponent<Label>("<color=#a52a2aff>Lv:</color> 3 of <color=red>10</color>");
    });
  }
};

}  // namespace

TEST(Label, drawsItsTagsAsColoursAndShowsOnlyTheVisibleText) {
  TaggedLabelScene s;
  RunRecorder painter;
  drawCanvases(s.engine, painter);
  ASSERT_EQ(painter.texts.size(), 1u);
  // A run with no colour of its own carries nullopt, as " 3 of " does between the two coloured
  // spans.
  EXPECT_EQ(painter.texts[0],
            (std::vector<TextRun>{
                {"Lv:", Color{0xa5, 0x2a, 0x2a, 0xff}}, {" 3 of ", std::nullopt}, {"10", Color{255, 0, 0, 255}}}));

  std::ostringstream tree;
  dumpTree(s.engine, tree);
  EXPECT_NE(tree.str().find("level label=\"Lv: 3 of 10\""), std::string::npos) << tree.str();

  // One step is enough, because the expectation already holds when it is first checked.
  ScriptPlayer player(s.engine, {"expect-text Canvas/level Lv: 3 of 10"}, false);
  EXPECT_EQ(player.step(), ScriptPlayer::Status::Passed) << player.failure();
}

// What a player types is shown as typed, tags and all.
TEST(InputField, drawsTypedTagsAsText) {
  TestEngine t;
  t.open("Login", [](Scene& s) { createCanvas(s).addChild("name").addComponent<InputField>().text = "<color=red>x"; });
  RunRecorder painter;
  drawCanvases(t.engine, painter);
  // Stops the test before `texts[0]` is read from an empty list.
  ASSERT_EQ(painter.texts.size(), 1u);
  EXPECT_EQ(painter.texts[0], (std::vector<TextRun>{{"<color=red>x", std::nullopt}}));
}
