#include <gtest/gtest.h>
#include <string>

#include "tests/server/support/PinnedClient.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"

namespace gloomward::test {
namespace {

// A second server on a port the first one holds would otherwise start quietly and take a share
// of the first one's connections.
TEST(ListeningPort, aPortAnotherServerListensOnStopsTheStartAndNamesThePort) {
  const TempFolder firstData;
  const ServerProcess first(firstData.path());
  const std::string port = std::to_string(first.port());

  const TempFolder secondData;
  const CommandResult second =
      runServerCommand({"--data", secondData.path().string(), "--port", port}, std::chrono::seconds(30));
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_NE(second.output.find("127.0.0.1:" + port + ": the port is in use"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("--port"), std::string::npos) << "says what to do instead: " << second.output;
  EXPECT_EQ(second.output.find("Listening on"), std::string::npos) << second.output;

  // Every new connection still reaches the first server, the only one whose key this client pins.
  for (int i = 0; i < 8; ++i) {
    PinnedClient client(first.port(), first.pinnedKey());
    const auto answer = client.get("/time");
    ASSERT_TRUE(answer) << "connection " << i;
    EXPECT_EQ(answer->status, 200);
  }
}

}  // namespace
}  // namespace gloomward::test
