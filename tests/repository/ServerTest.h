#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "GameServer.h"
#include "engine/core/Engine.h"
#include "model/Json.h"

namespace repositorytest {

// Accounts of the shared server: the hero has a human character, the newcomer has none yet.
struct TestAccount {
  std::string email;
  std::string password;
};
extern const TestAccount HERO;
extern const TestAccount NEWCOMER;
extern const testsupport::NewCharacter HERO_CHARACTER;

// Frames until `done` holds, at most `seconds` of real time; answers whether it held.
bool runUntil(const std::function<bool()>& done, double seconds = 10);
// Frames for `seconds` of real time, so that something late would have happened by now.
void runFor(double seconds);
// A content file of the server, as JSON.
gloomward::Json serverContent(const std::string& file);

// A game talking to the real server: one server for the whole test program (so the
// repositories' once-per-run caches and the server's request log tell the same story), and a
// fresh engine, log capture and config folder for each test. No one is logged in at first.
class ServerTest : public ::testing::Test {
 protected:
  ServerTest();
  ~ServerTest() override;

  static testsupport::GameServer& server();
  void loginAs(const TestAccount& account) const;

  // Waits (a few seconds at most) until the server has logged `count` requests for `path`.
  static bool waitForRequests(const std::string& path, int count);

  bool logged(const std::string& line) const;  // a captured line equals `line`
  bool loggedStartingWith(const std::string& start) const;
  std::string capturedLog() const;  // every captured line, for failure messages
  const std::vector<std::string>& lines() const { return lines_; }

  testsupport::TempFolder config{"gloomward-repository-config"};
  engine::Engine engine;

 private:
  std::vector<std::string> lines_;
  int sink_ = 0;
};

}  // namespace repositorytest
