/*
 * Drives the client in a window with a generated script that saves three pictures, then judges
 * them by sampled pixels, with no stored reference images. Each picture must hold enough distinct
 * colours, and the splash picture is the baseline from which the other two must differ in the
 * middle. The script lives in the temporary config folder, while the pictures go to the test
 * output folder.
 */
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

#include "GameProgram.h"
#include "Pictures.h"

using testsupport::loadRgba;
using testsupport::Picture;
using testsupport::pixel;
using testsupport::TempFolder;

namespace {

// Distinct colours in a grid of samples: a blank or single-colour frame has one or two.
std::size_t colours(const SDL_Surface& s) {
  std::set<std::uint32_t> seen;
  for (int y = 0; y < s.h; y += 4)
    for (int x = 0; x < s.w; x += 4) seen.insert(pixel(s, x, y));
  return seen.size();
}

// Share of sampled pixels in the middle of the frame that differ between two pictures.
double changedMiddle(const SDL_Surface& a, const SDL_Surface& b) {
  int changed = 0;
  int total = 0;
  // The bounds come from `a` alone, so `b` must be at least as large. At 540 by 960 this samples
  // rows 320 to 636 and columns 90 to 446, 80 by 90 or 7,200 points, so a share above 0.1 needs
  // more than 720 changed points.
  for (int y = a.h / 3; y < 2 * a.h / 3; y += 4)
    for (int x = a.w / 6; x < 5 * a.w / 6; x += 4, ++total) changed += pixel(a, x, y) != pixel(b, x, y);
  return static_cast<double>(changed) / total;
}

}  // namespace

TEST(Screenshots, theSplashScreenAndADialogAreDrawn) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  std::filesystem::path out = std::filesystem::path(GLOOMWARD_TEST_OUTPUT) / "screenshots";
  std::filesystem::create_directories(out);
  // Pictures left by an earlier run would let the checks below pass on stale files.
  std::filesystem::remove(out / "splash.png");
  std::filesystem::remove(out / "dialog.png");
  std::filesystem::remove(out / "settings.png");
  TempFolder config("gloomward-screens");
  std::filesystem::path scriptFile = config.path() / "screens.script";
  // The dialog is closed before the settings button is tapped, so the third picture shows the
  // settings panel without the dialog.
  std::ofstream(scriptFile) << "expect-scene Splash\n"
                            << "wait 0.3\n"
                            << "screenshot " << (out / "splash.png").string() << "\n"
                            << "tap Canvas/btnLog\n"
                            << "expect-visible Canvas/log-dialog\n"
                            << "wait 0.3\n"
                            << "screenshot " << (out / "dialog.png").string() << "\n"
                            << "tap Canvas/log-dialog/panel/btnClose\n"
                            << "tap Canvas/btnSettings\n"
                            << "expect-visible Canvas/settings/panel\n"
                            << "wait 0.3\n"
                            << "screenshot " << (out / "settings.png").string() << "\n";

  auto run = runGame({"--script", scriptFile.string()}, config);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  Picture splash = loadRgba(out / "splash.png");
  Picture dialog = loadRgba(out / "dialog.png");
  Picture settings = loadRgba(out / "settings.png");
  // A picture that did not load is null and is dereferenced below, so the test has to stop here.
  ASSERT_TRUE(splash && dialog && settings) << IMG_GetError();
  EXPECT_EQ(splash->w, 540);
  EXPECT_EQ(splash->h, 960);
  EXPECT_GT(colours(*splash), 20u) << "the splash screen looks blank";
  EXPECT_GT(colours(*dialog), 20u) << "the dialog screen looks blank";
  EXPECT_GT(colours(*settings), 20u) << "the settings panel looks blank";
  EXPECT_GT(changedMiddle(*splash, *dialog), 0.1) << "the dialog does not cover the middle of the screen";
  EXPECT_GT(changedMiddle(*splash, *settings), 0.1) << "the settings panel does not cover the middle of the screen";
}
