#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "SettingsEnvironment.h"
#include "engine/core/Engine.h"

namespace nettest {

// A dialog window on screen.
struct ShownDialog {
  std::string title;
  std::string message;
};

// A running game for request tests: an engine driven frame by frame as the headless driver
// does, the interface templates and a screen with a canvas (so dialogs can open), the log
// captured, no token, and the server settings taken only from the environment this test sets
// (a temporary config folder).
class NetWorld : public ::testing::Test {
 protected:
  NetWorld();
  ~NetWorld() override;

  // Pins `key` and points the game at `url`, as GLOOMWARD_PINNED_KEY and GLOOMWARD_SERVER_URL.
  void useServer(const std::string& url, const std::string& key);

  // Runs frames of 1/60 s, waiting between them as the headless driver does, until `done`
  // holds or `seconds` of real time have passed. Answers whether `done` held.
  bool runUntil(const std::function<bool()>& done, double seconds = 10);
  // Runs frames for `seconds` of real time (to show that something does not happen).
  void runFor(double seconds);

  std::vector<ShownDialog> dialogs() const;
  // The connection dialog's title, and that of the dialog for a server that could not be
  // verified, as localised.
  static std::string connectionTitle();
  static std::string notVerifiedTitle();
  bool logged(const std::string& part) const;  // a captured line contains `part`

  // Lines go only to `lines` until the engine has gone.
  testsupport::QuietLog quiet;
  std::vector<std::string> lines;
  SettingsEnvironment settings;
  engine::Engine engine;

 private:
  int sink_ = 0;
};

}  // namespace nettest
