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
  EXPECT_NE(run.output.find("Script failed: line 2: expect-text Canvas/txtVersion v.1999.01.01"), std::string::npos)
      << run.output;
}
