#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"
#include "tests/server/support/VerificationCalls.h"

namespace gloomward::test {
namespace {

int linesStartingWith(const std::string& log, const std::string& start) {
  std::istringstream lines(log);
  int count = 0;
  for (std::string line; std::getline(lines, line);) count += line.starts_with(start) ? 1 : 0;
  return count;
}

// The log is written by a thread of its own: a stop must not lose what is still queued, and a
// line must come out as it stands, whatever it holds.
TEST(ServerLog, everyLineIsWrittenAsItStandsByTheTimeTheServerHasStopped) {
  constexpr int CLIENTS = 8;
  constexpr int REQUESTS_EACH = 50;
  const TempFolder data;
  ServerProcess server(data.path());
  std::vector<std::thread> clients;
  for (int i = 0; i < CLIENTS; ++i) {
    clients.emplace_back([&server] {
      PinnedClient http(server.port(), server.pinnedKey());
      http.keepConnection();
      for (int n = 0; n < REQUESTS_EACH; ++n) EXPECT_TRUE(http.get("/time"));
    });
  }
  for (auto& client : clients) client.join();
  const std::string braced = "{}{0}%s@example.com";
  PinnedClient http(server.port(), server.pinnedKey());
  const auto requested = requestCode(http, braced);
  ASSERT_TRUE(requested);
  EXPECT_EQ(requested->status, 200) << requested->body;

  EXPECT_EQ(server.stop(), 0) << server.output();
  const std::string log = server.output();
  EXPECT_EQ(linesStartingWith(log, "GET /time 200 "), CLIENTS * REQUESTS_EACH) << log;
  EXPECT_NE(log.find("Verification code sent to " + braced + " ("), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with("Stopped.\n")) << log;
}

// Text from outside put into a message (here an address given to a command) must not end the
// line early and pass for a line of its own, nor drive the terminal showing the log.
TEST(ServerLog, aMessageWithLineBreaksStaysOneLine) {
  const TempFolder data;
  const auto result = runServerCommand(
      {"--data", data.path().string(), "logout-everywhere", "nobody@example.com\nStopped.\r\nForged\x1b[2J"});
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_EQ(linesStartingWith(result.output,
                              "There is no account with the e-mail nobody@example.com\\nStopped.\\r\\nForged\\x1b[2J."),
            1)
      << result.output;
  EXPECT_EQ(linesStartingWith(result.output, "Stopped."), 0) << result.output;
  EXPECT_EQ(result.output.find_first_of("\r\x1b"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace gloomward::test
