/*
 * Runs the client as a separate process and judges it by its exit code and captured output. Each
 * test gives the run its own temporary config folder, passes switches through runGame and prints
 * the output when a check fails. The codes tell the outcomes apart: 0 for a run that finished, 1
 * for a script that failed, 2 for a command line that was refused.
 */
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include "GameProgram.h"

using testsupport::TempFolder;

TEST(Launch, headlessFramesEndWithTheSplashLoaded) {
  TempFolder config("gloomward-app");
  auto run = runGame({"--headless", "--frames", "5"}, config);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Scene loaded: Splash (single)"), std::string::npos) << run.output;
}

TEST(Launch, aLaunchInAnotherSceneIsRedirectedToTheSplash) {
  TempFolder config("gloomward-app");
  auto run = runGame({"--headless", "--frames", "3", "--scene", "Battle", "--dump-tree"}, config);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Scene loaded: Splash (single)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("txtVersion label=\"v.2020.03.14\""), std::string::npos) << run.output;
}

TEST(Launch, anExtractForTheMapIsTakenFromTheCommandLine) {
  TempFolder config("gloomward-app");
  auto run = runGame({"--headless", "--frames", "3", "--map-data", "city.osm.pbf"}, config);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The switch comes last with no value after it, so the command line is refused with 2, and no
  // --frames is needed to end this run.
  run = runGame({"--headless", "--map-data"}, config);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--map-data needs a value"), std::string::npos) << run.output;
}

TEST(Launch, aWrongSwitchIsRefusedWithWhatItExpects) {
  TempFolder config("gloomward-app");
  auto run = runGame({"--frames", "many"}, config);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--frames expects a whole number"), std::string::npos) << run.output;
}

TEST(Scripts, aDialogOpensOverTheSplashAndItsButtonClosesIt) {
  TempFolder config("gloomward-app");
  auto run = runGame({"--headless", "--script", script("splash_dialog.script")}, config);
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(Scripts, aFailingCheckEndsTheRunWithItsLine) {
  TempFolder config("gloomward-app");
  auto run = runGame({"--headless", "--script", script("failing.script")}, config);
  EXPECT_EQ(run.exitCode, 1);
  // The message quotes the line number and the command, so an edit to failing.script must keep
  // this check on its second line.
  EXPECT_NE(run.output.find("Script failed: line 2: expect-text Canvas/txtVersion v.1999.01.01"), std::string::npos)
      << run.output;
}

TEST(Scripts, aFrameBudgetSpentBeforeTheScriptsEndFailsTheRun) {
  TempFolder config("gloomward-app");
  std::filesystem::path file = config.path() / "long.script";
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the client starts.
  std::ofstream(file) << "expect-scene Splash\nwait 5\nexpect-scene Splash\n";
  auto run = runGame({"--headless", "--frames", "3", "--script", file.string()}, config);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(
      run.output.find("Script failed: line 2: wait 5: the run stopped after --frames 3 before this command was done"),
      std::string::npos)
      << run.output;
}

TEST(Scripts, aScreenshotThatCannotBeWrittenFailsTheScript) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  TempFolder config("gloomward-app");
  std::filesystem::path file = config.path() / "shot.script";
  // The parent folder is never created, so the path is well formed but the write fails.
  std::filesystem::path shot = config.path() / "no-such-folder" / "splash.png";
  std::ofstream(file) << "expect-scene Splash\nscreenshot " << shot.string() << "\nexpect-scene Splash\n";
  auto run = runGame({"--script", file.string()}, config);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Script failed: line 2: screenshot " + shot.string() + ": cannot write the screenshot"),
            std::string::npos)
      << run.output;
}
