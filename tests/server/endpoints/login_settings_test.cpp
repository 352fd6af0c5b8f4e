/*
 * Starts a real server process on a fresh temporary folder for each scenario and checks how
 * command-line flags and settings.json govern verification codes, logins and start-up. Accounts
 * and settings are written to the folder before the process is created. The tests that need a
 * running server then talk to it through a client pinned to the key it reports, and read codes
 * back from the outbox mails in that folder. The last test instead runs the server command to its
 * end and judges its exit code and output. Folders are declared before their servers, so a process
 * is destroyed before its data goes.
 */
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/support/OutboxMail.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"
#include "tests/server/support/VerificationCalls.h"

namespace gloomward::test {
namespace {

void writeSettings(const TempFolder& data, const std::string& json) {
  // The stream is a temporary that ends with this statement, which flushes and closes the file, so
  // a server created next finds the complete text.
  std::ofstream(data.path() / "settings.json") << json;
}

// -1 stands for no answer at all. It matches no HTTP status, so a lost connection fails the
// comparison instead of dereferencing an empty result.
int statusOf(const httplib::Result& answer) { return answer ? answer->status : -1; }

TEST(LoginSettings, aCodeOlderThanItsValidityIsRefused) {
  const TempFolder data;
  const ServerProcess server(data.path(), {"--code-validity-seconds", "2"});
  PinnedClient http(server.port(), server.pinnedKey());

  ASSERT_EQ(statusOf(requestCode(http, "fresh@example.com")), 200);
  const OutboxMail fresh = lastMailTo(data.path(), "fresh@example.com");
  // The text of the mail has to state the same number as the flag, 2.
  EXPECT_NE(fresh.body.find("valid for 2 seconds"), std::string::npos) << fresh.body;
  EXPECT_EQ(statusOf(validateCode(http, "fresh@example.com", fresh.code)), 200);

  // A second address gets its own code, since the first one has already been used.
  ASSERT_EQ(statusOf(requestCode(http, "late@example.com")), 200);
  const std::string code = lastMailTo(data.path(), "late@example.com").code;
  // The code was issued before this wait, so it is at least 2.5 seconds old when sent, half a
  // second past its validity of 2.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  const auto late = validateCode(http, "late@example.com", code);
  ASSERT_TRUE(late);
  EXPECT_EQ(late->status, 400);
  EXPECT_EQ(late->body, "The verification code is not valid.");
}

// The switch from the command line and from the settings file; either refuses every login,
// right or wrong, with the text the client waits on.
TEST(LoginSettings, maintenanceRefusesEveryLogin) {
  struct Case {
    const char* how;
    std::vector<std::string> flags;
    std::string settings;
  };
  // Each case turns the switch on in one place and leaves the other neutral, so neither can pass
  // on the strength of the other.
  const std::vector<Case> cases = {
      {"--maintenance", {"--maintenance"}, "{}"},
      {"settings.json", {}, R"({"maintenance": true})"},
  };
  for (const auto& c : cases) {
    const TempFolder data;
    addAccount(data.path(), "hero@example.com", "hero-password");
    writeSettings(data, c.settings);
    const ServerProcess server(data.path(), c.flags);
    PinnedClient http(server.port(), server.pinnedKey());
    for (const char* password : {"hero-password", "wrong-password"}) {
      const auto answer = loginWith(http, "hero@example.com", password);
      ASSERT_TRUE(answer) << c.how;
      EXPECT_EQ(answer->status, 503) << c.how << ", " << password;
      EXPECT_TRUE(isPlainText(*answer)) << c.how;
      EXPECT_NE(answer->body.find("under maintenance"), std::string::npos) << c.how << ": " << answer->body;
    }
  }

  // The counterpart: the same account and password log in once the switch is false, so the 503
  // answers above come from the switch and not from the account.
  const TempFolder data;
  addAccount(data.path(), "hero@example.com", "hero-password");
  writeSettings(data, R"({"maintenance": false})");
  const ServerProcess server(data.path());
  PinnedClient http(server.port(), server.pinnedKey());
  EXPECT_EQ(statusOf(loginWith(http, "hero@example.com", "hero-password")), 200);
}

TEST(LoginSettings, codeRequestsAreLimitedPerAddressAndPerClientInASlidingWindow) {
  const TempFolder data;
  // With these limits the first address uses up its 2 requests, which also makes 2 of the client's
  // 3.
  writeSettings(data, R"({"codeRequestsPerAddress": 2, "codeRequestsPerClient": 3, "codeRequestWindowSeconds": 3})");
  const ServerProcess server(data.path());
  PinnedClient http(server.port(), server.pinnedKey());

  ASSERT_EQ(statusOf(requestCode(http, "first@example.com")), 200);
  ASSERT_EQ(statusOf(requestCode(http, "first@example.com")), 200);
  // Taken before the refused requests, so that its later use shows they did not replace it.
  const std::string firstCode = lastMailTo(data.path(), "first@example.com").code;
  // Case does not make another address.
  const auto perAddress = requestCode(http, "FIRST@example.com");
  ASSERT_TRUE(perAddress);
  EXPECT_EQ(perAddress->status, 429);
  EXPECT_TRUE(isPlainText(*perAddress));
  EXPECT_NE(perAddress->body.find("this e-mail address"), std::string::npos) << perAddress->body;

  // This is the client's third accepted request. It would be refused if the 429 just before had
  // counted against the client.
  ASSERT_EQ(statusOf(requestCode(http, "second@example.com")), 200);
  // The address is new, so its own limit cannot be the reason here: the client's 3 are used up.
  const auto perClient = requestCode(http, "third@example.com");
  ASSERT_TRUE(perClient);
  EXPECT_EQ(perClient->status, 429);
  EXPECT_NE(perClient->body.find("your network"), std::string::npos) << perClient->body;

  // Refused requests send nothing and leave the earlier code as it was.
  EXPECT_EQ(outboxMails(data.path()).size(), 3u);
  EXPECT_EQ(statusOf(validateCode(http, "first@example.com", firstCode)), 200);

  // 3.2 seconds outlast the window of 3, so the accepted requests have left it and the address
  // refused above gets its mail.
  std::this_thread::sleep_for(std::chrono::milliseconds(3200));
  EXPECT_EQ(statusOf(requestCode(http, "third@example.com")), 200);
}

TEST(LoginSettings, settingsThatDoNotFitStopTheStartAndNameTheSetting) {
  struct Case {
    std::string settings;
    std::vector<std::string> flags;
    std::string named;
  };
  // Covers an unknown key, wrong types, a relay without a port and numbers out of range. A bad
  // flag is reported under its settings name, so --code-validity-seconds shows up as
  // codeValiditySeconds. The database address has to appear with its user but without its
  // password.
  const std::vector<Case> cases = {
      {R"({"maintainance": true})", {}, "maintainance"},
      {R"({"maintenance": "yes"})", {}, "maintenance"},
      {R"({"smtp": "localhost"})", {}, "smtp"},
      {R"({"codeRequestsPerClient": 0})", {}, "codeRequestsPerClient"},
      {"[1, 2]", {}, "settings.json"},
      {"{}", {"--code-validity-seconds", "0"}, "codeValiditySeconds"},
      {R"({"keepAliveSeconds": 3601})", {}, "keepAliveSeconds"},
      {"{}", {"--database", "postgresql://game:s3cret@/gloomward?host=/nonexistent"}, "postgresql://game@/gloomward"},
  };
  for (const auto& c : cases) {
    const TempFolder data;
    writeSettings(data, c.settings);
    std::vector<std::string> arguments = {"--data", data.path().string(), "--port", "0"};
    arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
    const CommandResult result = runServerCommand(arguments);
    EXPECT_EQ(result.exitCode, 1) << c.settings << "\n" << result.output;
    EXPECT_NE(result.output.find(c.named), std::string::npos) << result.output;
    // Without this line in the output, the process gave up before it announced a port.
    EXPECT_EQ(result.output.find("Listening on"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("s3cret"), std::string::npos) << "a password in the output:\n" << result.output;
  }
}

}  // namespace
}  // namespace gloomward::test
