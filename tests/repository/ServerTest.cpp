/*
 * Gives each repository test a captured log, a config folder of its own and no login, and puts the
 * process-wide settings back afterwards. The server is different: it is made on first use and
 * shared by all tests in the program, so its request counts keep growing and a test has to compare
 * with a count it took earlier.
 */
#include "ServerTest.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "net/WsUtil.h"

namespace repositorytest {

const TestAccount HERO{"hero@example.com", "hero-device-password"};
const TestAccount NEWCOMER{"newcomer@example.com", "newcomer-device-password"};
const testsupport::NewCharacter HERO_CHARACTER{"Aldric", "human", "m"};

ServerTest::ServerTest() {
  engine::Log::setEcho(false);
  sink_ = engine::Log::addSink([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
  // Nothing of this machine's own settings (a pinned development server) takes part.
  setenv("GLOOMWARD_CONFIG_DIR", config.path().c_str(), 1);
  // The token is not part of the fixture, so it is cleared at both ends of a test to keep a login
  // from reaching the next one.
  gloomward::WsUtil::ClearToken();
}

ServerTest::~ServerTest() {
  gloomward::WsUtil::ClearToken();
  engine::Log::removeSink(sink_);
  engine::Log::setEcho(true);
  // The constructor does not set this variable or the next; unsetting them drops whatever was put
  // there during the test.
  unsetenv("GLOOMWARD_SERVER_URL");
  unsetenv("GLOOMWARD_PINNED_KEY");
  unsetenv("GLOOMWARD_CONFIG_DIR");
}

testsupport::GameServer& ServerTest::server() {
  // Stopped when the program ends.
  static testsupport::GameServer shared;
  // The initialiser of a static runs once, so the accounts are added on the first call only.
  static const bool accountsMade = [] {
    shared.addAccount(HERO.email, HERO.password, HERO_CHARACTER);
    shared.addAccount(NEWCOMER.email, NEWCOMER.password);
    return true;
  }();
  (void)accountsMade;
  return shared;
}

void ServerTest::loginAs(const TestAccount& account) const { server().login(account.email, account.password); }

bool runUntil(const std::function<bool()>& done, double seconds) { return testsupport::runFramesUntil(done, seconds); }

void runFor(double seconds) {
  // The condition never holds, so the frames go on until the time is up.
  runUntil([] { return false; }, seconds);
}

// Polls the server's log every 5 ms without running any frames, so it suits a request the client
// has already sent. It is satisfied by `count` or more, so an exact number needs a check of its
// own.
bool ServerTest::waitForRequests(const std::string& path, int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (server().requestCount("GET", path) < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool ServerTest::logged(const std::string& line) const {
  for (const auto& captured : lines_)
    if (captured == line) return true;
  return false;
}

bool ServerTest::loggedStartingWith(const std::string& start) const {
  for (const auto& captured : lines_)
    if (captured.starts_with(start)) return true;
  return false;
}

std::string ServerTest::capturedLog() const {
  std::string text = "client log:\n";
  for (const auto& line : lines_) text += "  " + line + "\n";
  return text;
}

gloomward::Json serverContent(const std::string& file) {
  std::ifstream in(testsupport::GameServer::contentFolder() / file);
  // Throws instead of returning empty JSON, so a mistyped file name cannot pass as an empty list.
  if (!in) throw std::runtime_error("Cannot read the server content file " + file);
  return gloomward::Json::parse(in);
}

}  // namespace repositorytest
