/*
 * Runs small scripts against a scene with one closable panel and checks both how they end and the
 * exact failure text. The player is stepped by hand with engine frames between the steps, because
 * waits and expectations need game time to pass. Some scripts run to their end; others are cut
 * short through `finish`.
 */
#include <gtest/gtest.h>

#include "TestScene.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// A panel with a close button and a label; the button hides the panel.
struct PanelScene : TestEngine {
  PanelScene() {
    open("Splash", [](Scene& s) {
      GameObject& canvas = createCanvas(s);
      GameObject& panel = canvas.addChild("panel");
      panel.rect() = RectTransform::at({0.5f, 0.5f}, {800, 600});
      panel.addComponent<Image>(Color{30, 30, 30, 255});
      panel.addChild("title").addComponent<Label>("Hello");
      GameObject& close = panel.addChild("close");
      // Anchored to the middle of the panel's lower edge and raised by 80. The button is 100 high,
      // so it stays 30 units inside the panel.
      close.rect() = RectTransform::at({0.5f, 1}, {300, 100}, {0, -80});
      // The listener outlives this builder, so it copies a pointer instead of capturing the local
      // reference.
      GameObject* p = &panel;
      close.addComponent<Button>().addListener([p] { p->setActive(false); });
    });
  }
  // Plays the script to its end, a frame between steps; answers the failure or "".
  std::string play(std::vector<std::string> lines) {
    // With false here, resize and screenshot fail for want of a window, as the failure table below
    // expects.
    ScriptPlayer player(engine, std::move(lines), false);
    // The cap keeps a script that never settles from hanging the test.
    for (int i = 0; i < 2000; ++i) {
      auto status = player.step();
      if (status == ScriptPlayer::Status::Passed) return "";
      if (status == ScriptPlayer::Status::Failed) return player.failure();
      // Without this frame the clock would stand still and a wait could not end.
      frames();
    }
    return "script did not end";
  }
};

}  // namespace

TEST(ScriptPlayer, tapsByPathAndChecksWhatFollows) {
  PanelScene s;
  // The comment line is skipped, and the tap's effect is visible to the expectation that follows
  // it.
  EXPECT_EQ(s.play({"# close the panel", "expect-visible Canvas/panel", "expect-text Canvas/panel/title Hello",
                    "tap Canvas/panel/close", "expect-hidden Canvas/panel", "expect-scene Splash"}),
            "");
}

struct FailureCase {
  std::vector<std::string> lines;
  std::string reason;
};

class ScriptFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ScriptFailures, nameTheLineAndTheReason) {
  PanelScene s;
  EXPECT_EQ(s.play(GetParam().lines), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptFailures,
    ::testing::Values(
        FailureCase{{"wait 0.1", "expect-text Canvas/panel/title Bye"},
                    "line 2: expect-text Canvas/panel/title Bye: the text is \"Hello\", expected \"Bye\""},
        FailureCase{{"tap Canvas/nothing"}, "line 1: tap Canvas/nothing: no object at path Canvas/nothing"},
        FailureCase{{"expect-scene Home"}, "line 1: expect-scene Home: the topmost scene is Splash, expected Home"},
        FailureCase{{"jump Canvas"}, "line 1: jump Canvas: unknown command 'jump'"},
        FailureCase{{"wait soon"}, "line 1: wait soon: wait expects a number of seconds"},
        FailureCase{{"resize 800 600"},
                    "line 1: resize 800 600: resize needs a window; run without --headless (under xvfb-run where "
                    "there is no display)"},
        FailureCase{{"screenshot out.png"},
                    "line 1: screenshot out.png: screenshot needs a window; run without --headless (under xvfb-run "
                    "where there is no display)"}));

TEST(ScriptPlayer, expectationsWaitForGameTimeBeforeFailing) {
  PanelScene s;
  // The clock is read first, so the difference covers the whole script. The panel is never closed,
  // and the expectation must go on trying for the full timeout before it gives up.
  double started = s.engine.clock().time();
  EXPECT_NE(s.play({"expect-hidden Canvas/panel"}), "");
  EXPECT_GE(s.engine.clock().time() - started, ScriptPlayer::EXPECT_TIMEOUT);
}

struct StopCase {
  // Becomes part of the test's name, for which GoogleTest accepts no spaces or punctuation.
  const char* name;
  std::vector<std::string> lines;
  int frames;          // the run stops after this many frames
  std::string result;  // the failure, or "" for a script that reached its end
};

class RunStops : public ::testing::TestWithParam<StopCase> {};

// A run that stops (its frame budget spent, the window closed) with commands left fails,
// naming the command it stopped at; a scripted test cannot pass without having run.
TEST_P(RunStops, beforeTheScriptsEndFailNamingTheCommand) {
  PanelScene s;
  ScriptPlayer player(s.engine, GetParam().lines, false);
  ScriptPlayer::Status status = ScriptPlayer::Status::Running;
  // Ends early once the script has passed or failed, so `frames` is an upper limit.
  for (int i = 0; i < GetParam().frames && status == ScriptPlayer::Status::Running; ++i) {
    status = player.step();
    s.frames();
  }
  // Called in every case, also after the script has ended, and its answer replaces the last
  // status. A finished script must therefore still count as passed.
  status = player.finish("the run stopped");
  EXPECT_EQ(status == ScriptPlayer::Status::Failed ? player.failure() : "", GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunStops,
    ::testing::Values(
        StopCase{"inAWait", {"wait 10"}, 5, "line 1: wait 10: the run stopped before this command was done"},
        StopCase{"inFrames",
                 {"tap Canvas/panel/close", "expect-hidden Canvas/panel", "frames 100"},
                 10,
                 "line 3: frames 100: the run stopped before this command was done"},
        StopCase{"inAnExpectation",
                 {"expect-text Canvas/panel/title Bye"},
                 3,
                 "line 1: expect-text Canvas/panel/title Bye: the run stopped before this command was done"},
        StopCase{"beforeACommandRan",
                 {"tap Canvas/panel/close", "# then", "", "expect-hidden Canvas/panel"},
                 1,
                 "line 4: expect-hidden Canvas/panel: the run stopped before this command ran"},
        StopCase{"afterTheLastTap", {"tap Canvas/panel/close", "", "# nothing more"}, 1, ""},
        StopCase{"afterTheEnd", {"frames 2", "expect-scene Splash"}, 5, ""}),
    [](const auto& info) { return std::string(info.param.name); });
