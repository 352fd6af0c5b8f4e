/*
 * Tests the in-game log: static calls append lines with a level to one shared string, and a window
 * built from a template shows that string and empties it when closed. The earlier tests check the
 * format and the size limits on the string alone, the later ones open the window and look at its
 * parts. Since the string is static, the fixture clears it before and after each test. It also
 * loads a second scene on top of the home scene, which gives the window two canvases to choose
 * from.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "../engine/TestScene.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "ui/LogDialog.h"

using engine::GameObject;
using engine::LoadMode;
using engine::Scene;
using gloomward::LogButton;
using gloomward::LogDialog;

namespace {

class LogWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    LogDialog::log.clear();
    gloomward::registerLogDialogTemplate(t.engine.templates());
    t.open("Home", [](Scene& s) { engine::createCanvas(s); });
    // The canvas has a name of its own, so a check of the window's parent can tell it from the
    // home canvas.
    t.engine.scenes().registerScene("Inventory", [](Scene& s) { engine::createCanvas(s, "CanvasInventory"); });
    t.engine.scenes().load("Inventory", LoadMode::Additive);
    t.frames();
  }
  void TearDown() override { LogDialog::log.clear(); }

  GameObject* openWindow() {
    LogButton::OpenLogDialog();
    t.frames(2);  // laid out, then started
    return t.engine.findObject("log-dialog");
  }
  // Presses and releases at the centre of the object's world rectangle. The object must have been
  // laid out by then, so frames have to run between its creation and the tap.
  void tap(GameObject& object) {
    engine::Vec2 centre = object.worldRect().center();
    t.engine.input().pointerDown(centre);
    t.engine.input().pointerUp(centre);
  }

  TestEngine t;
};

}  // namespace

TEST_F(LogWindow, linesAreAppendedWithTheirLevel) {
  LogDialog::Log("Scene loaded");
  LogDialog::Error("no gold");
  LogDialog::Error(std::runtime_error("script failed"));
  // The line feed stands in front of each entry, so the log begins with one and does not end with
  // one.
  EXPECT_EQ(LogDialog::log, "\nINFO Scene loaded\nERROR no gold\nERROR script failed");
  EXPECT_TRUE(t.logged("Exception: script failed"));
}

TEST_F(LogWindow, anOverLongLineIsCutWithAMarkerKeepingWholeCharacters) {
  const std::string cut(LogDialog::LINE_CUT);
  // The marker counts towards the limit: the kept bytes plus the marker make exactly
  // MAX_LINE_BYTES. The level in front is not counted, so a text of exactly that length stays
  // whole.
  const size_t kept = LogDialog::MAX_LINE_BYTES - cut.size();
  const std::string longest(LogDialog::MAX_LINE_BYTES, 'x');
  LogDialog::Trace(longest);
  EXPECT_EQ(LogDialog::log, "\nTRACE " + longest);
  LogDialog::log.clear();
  LogDialog::Trace(longest + "y");
  EXPECT_EQ(LogDialog::log, "\nTRACE " + longest.substr(0, kept) + cut);
  LogDialog::log.clear();
  // The two bytes of this letter lie at positions kept - 1 and kept, so a plain cut after kept
  // bytes would leave half of it. The whole letter is dropped, which leaves kept - 1 bytes before
  // the marker.
  LogDialog::Log(std::string(kept - 1, 'a') + "\xC3\xA9" + longest);  // the cut would split the é
  EXPECT_EQ(LogDialog::log, "\nINFO " + std::string(kept - 1, 'a') + cut);
}

TEST_F(LogWindow, theLogKeepsItsNewestLinesWithinItsLineAndByteBounds) {
  // Three times the limit forces old lines out. Each entry brings one line feed, so counting those
  // counts the entries, and the start of the log shows that trimming removes whole entries.
  for (size_t i = 0; i < 3 * LogDialog::MAX_LINES; ++i) LogDialog::Log("line " + std::to_string(i));
  EXPECT_LE(std::count(LogDialog::log.begin(), LogDialog::log.end(), '\n'), static_cast<long>(LogDialog::MAX_LINES));
  EXPECT_TRUE(LogDialog::log.ends_with("\nINFO line " + std::to_string(3 * LogDialog::MAX_LINES - 1)));
  EXPECT_TRUE(LogDialog::log.starts_with("\nINFO line "));

  // Each text is 16 MiB, so 200 of them would add up to 3200 MiB if the log kept them uncut.
  const std::string flood(16 << 20, 'x');
  for (int i = 0; i < 200; ++i) LogDialog::Error(flood);
  EXPECT_LE(LogDialog::log.size(), LogDialog::MAX_BYTES);
  EXPECT_TRUE(LogDialog::log.starts_with("\nERROR xxx"));
  LogDialog::log.clear();  // as the window's close does; counting starts again
  LogDialog::Log("fresh");
  EXPECT_EQ(LogDialog::log, "\nINFO fresh");
}

TEST_F(LogWindow, opensOnTheTopCanvasShowingTheLogAndCloseEmptiesIt) {
  LogDialog::Log("first");
  LogDialog::Error("second");
  GameObject* window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->parent()->name(), "CanvasInventory");
  auto* text = window->getComponentInChildren<LogDialog>()->input.get();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "\nINFO first\nERROR second");

  // The reference turns false once the object is destroyed, whereas the raw window pointer would
  // dangle and could not be checked.
  engine::Ref<GameObject> ref(window);
  tap(*window->find("panel/btnClose"));
  t.frames();
  EXPECT_FALSE(ref);
  EXPECT_EQ(LogDialog::log, "");
}

TEST_F(LogWindow, anEmptyLogSaysSoAndALogWithLinesDoesNot) {
  GameObject* window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->getComponentInChildren<LogDialog>()->emptyNote.get()->gameObject().activeInHierarchy());
  EXPECT_NE(window->find("panel/header/title"), nullptr) << "the window has no title";
  window->destroy();
  t.frames();
  LogDialog::Log("Scene loaded");
  window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->getComponentInChildren<LogDialog>()->emptyNote.get()->gameObject().activeInHierarchy());
}

TEST_F(LogWindow, aLongLogGetsRoomForEveryLineAndOpensAtItsEnd) {
  for (int i = 0; i < 200; ++i)
    LogDialog::Log("line " + std::to_string(i) + ": a quadrant was refreshed around the player");
  GameObject* window = openWindow();
  ASSERT_NE(window, nullptr);
  GameObject* scroll = window->find("panel/page/scroll");
  GameObject* text = scroll->findChild("input");
  const float lineHeight = 30 * 1.15f;
  // 200 entries, each with a line feed in front, make 201 lines because the first one is empty. At
  // 34.5 per line the text needs a height of at least 6934.5.
  EXPECT_GE(text->worldRect().h, 201 * lineHeight) << "the text would run past its rectangle";
  auto* list = scroll->getComponent<engine::ScrollList>();
  EXPECT_GT(list->scrollOffset, 0);
  // The lower edge of the text has to meet the lower edge of the scroll area, to within 1 unit.
  EXPECT_NEAR(text->worldRect().y + text->worldRect().h, scroll->worldRect().y + scroll->worldRect().h, 1)
      << "the last lines are in view";
}
