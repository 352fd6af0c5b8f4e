#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// A balancer on another machine reaches the server only on an address other than 127.0.0.1;
// every address of the machine includes the loopback one the client here uses.
TEST(ListeningPort, everyAddressOfTheMachineIncludesTheLoopbackOne) {
  struct Case {
    std::string address;
    std::string logged;
  };
  const std::vector<Case> cases = {{"0.0.0.0", "https://0.0.0.0:"}, {"::", "https://[::]:"}};
  for (const Case& c : cases) {
    const TempFolder data;
    const ServerProcess server(data.path(), {"--listen", c.address});
    EXPECT_NE(server.output().find("Listening on " + c.logged + std::to_string(server.port()) + "\n"),
              std::string::npos)
        << server.output();
    PinnedClient client(server.port(), server.pinnedKey());
    const auto answer = client.get("/time");
    ASSERT_TRUE(answer) << c.address;
    EXPECT_EQ(answer->status, 200) << c.address;
  }
}

TEST(ListeningPort, anAddressThatCannotBeListenedOnStopsTheStartAndSaysWhy) {
  struct Case {
    std::string address;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"localhost", R"(The setting "listen" takes an IPv4 or IPv6 address)"},
      // TEST-NET-1, an address no machine has.
      {"192.0.2.1", "192.0.2.1:0: the address is not one of this machine's"},
  };
  for (const Case& c : cases) {
    const TempFolder data;
    const CommandResult start = runServerCommand({"--data", data.path().string(), "--port", "0", "--listen", c.address},
                                                 std::chrono::seconds(30));
    EXPECT_EQ(start.exitCode, 1) << start.output;
    EXPECT_NE(start.output.find(c.expected), std::string::npos) << start.output;
    EXPECT_EQ(start.output.find("Listening on"), std::string::npos) << start.output;
  }
}

}  // namespace
}  // namespace gloomward::test
