/*
 * Builds the script lines that take pictures; building a line already creates its folder, before
 * the client runs.
 */
#include "Screenshots.h"

std::filesystem::path screenshotFolder(const std::string& screen) {
  auto folder = std::filesystem::path(GLOOMWARD_TEST_OUTPUT) / "screenshots" / screen;
  std::filesystem::create_directories(folder);
  return folder;
}

std::string screenshotLine(const std::string& screen, const std::string& name) {
  return "screenshot " + (screenshotFolder(screen) / (name + ".png")).string();
}

// Expects the window at 540x960 already, because nothing resizes it before the first picture.
std::vector<std::string> atBothShapes(const std::string& screen, const std::string& name) {
  return {"wait 0.3", screenshotLine(screen, name + "-540x960"),  "resize 1280 720",
          "wait 0.3", screenshotLine(screen, name + "-1280x720"), "resize 540 960",
          "wait 0.3"};
}
