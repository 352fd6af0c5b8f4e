#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "GameServer.h"
#include "NetWorld.h"
#include "StubServer.h"
#include "TestCertificate.h"
#include "model/Auth.h"
#include "model/ConnectionReuse.h"
#include "net/WsUtil.h"

namespace gloomward {
namespace {

constexpr const char* SENT_AGAIN = "again on a new connection: the server had closed the kept connection";
constexpr const char* NOT_SENT_AGAIN = "it is not sent again, since the server may have acted on it";

// The server as a base, so it outlives the engine and its kept connections.
struct ServerWithKeepAlive {
  testsupport::GameServer server;
  explicit ServerWithKeepAlive(const std::vector<std::string>& flags) : server(flags) {}
};

class KeptConnection : protected ServerWithKeepAlive, public nettest::NetWorld {
 protected:
  std::vector<GameResponse> responses;

  explicit KeptConnection(const std::vector<std::string>& flags = {}) : ServerWithKeepAlive(flags) {
    useServer(server.url(), server.pinnedKey());
  }

  void get(const std::string& path) {
    WsUtil::GET(server.url() + path, [this](const GameResponse& r) { responses.push_back(r); });
  }
  // A login the server refuses with 401: a POST it must see exactly once.
  void wrongLogin() {
    WsUtil::POST(
        server.url() + "/auth", RequestAuth{"nobody@example.com", "not-a-password"},
        [this](const GameResponse& r) { responses.push_back(r); }, false);
  }
  bool answered(std::size_t count) {
    return runUntil([&] { return responses.size() >= count; });
  }
};

// The server closes an idle connection after a second; the client is told to keep its
// connections far longer, so each request after a pause is to go out on one the server closed.
class KeptPastTheServersKeepAlive : public KeptConnection {
 protected:
  KeptPastTheServersKeepAlive() : KeptConnection({"--keep-alive-seconds", "1"}) {
    setenv("GLOOMWARD_IDLE_CONNECTION_SECONDS", "60", 1);
  }
  ~KeptPastTheServersKeepAlive() override { unsetenv("GLOOMWARD_IDLE_CONNECTION_SECONDS"); }
};

// Requests sent together leave as many kept connections, as the start-up road does; libcurl
// alone would try one closed connection after another and give up.
TEST_F(KeptPastTheServersKeepAlive, aRequestForAConnectionTheServerClosedGoesOutOnceOnANewOne) {
  constexpr std::size_t TOGETHER = 8;
  for (std::size_t i = 0; i < TOGETHER; ++i) get("/time");
  ASSERT_TRUE(answered(TOGETHER)) << ::testing::PrintToString(lines);
  runFor(3);  // the server counts whole seconds: it closes after two
  get("/time");
  ASSERT_TRUE(answered(TOGETHER + 1)) << ::testing::PrintToString(lines);
  runFor(3);
  wrongLogin();
  ASSERT_TRUE(answered(TOGETHER + 2)) << ::testing::PrintToString(lines);

  EXPECT_FALSE(responses[TOGETHER].IsError()) << responses[TOGETHER].ToString();
  EXPECT_EQ(responses[TOGETHER + 1].responseCode, 401) << responses[TOGETHER + 1].ToString();
  EXPECT_TRUE(dialogs().empty());
  EXPECT_TRUE(logged("Sending GET " + server.url() + "/time " + SENT_AGAIN)) << ::testing::PrintToString(lines);
  EXPECT_TRUE(logged("Sending POST " + server.url() + "/auth " + SENT_AGAIN)) << ::testing::PrintToString(lines);
  EXPECT_EQ(server.requestCount("GET", "/time"), static_cast<int>(TOGETHER + 1)) << server.output();
  EXPECT_EQ(server.requestCount("POST", "/auth"), 1) << server.output();
}

// With both sides' defaults the client lets a connection go before the server closes it, so
// nothing has to be sent again.
TEST_F(KeptConnection, withTheDefaultsTheClientDropsAnIdleConnectionBeforeTheServerDoes) {
  get("/time");
  ASSERT_TRUE(answered(1));
  runFor(SERVER_KEEP_ALIVE_SECONDS + 1.5);
  get("/time");
  ASSERT_TRUE(answered(2)) << ::testing::PrintToString(lines);
  EXPECT_FALSE(responses[1].IsError()) << responses[1].ToString();
  EXPECT_FALSE(logged("again on a new connection")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(dialogs().empty());
}

// The other side of the line, which a real server cannot be made to show: the request went out
// whole on a kept connection, which then closed without a byte of answer. The server may have
// carried it out, so it is not sent again, whatever its method (a GET can change state here too).
struct Dropped {
  const char* name;
  bool post;
};

void PrintTo(const Dropped& dropped, std::ostream* out) { *out << dropped.name; }

struct DroppingStub {
  nettest::StubServer stub{[](const nettest::ReceivedRequest& request) {
                             if (request.target == "/first")
                               return nettest::StubServer::response(200, "kept", "", nettest::StubConnections::Kept);
                             return nettest::StubServer::HANG_UP;
                           },
                           nettest::TestCertificate::shared(), nettest::StubConnections::Kept};
};

class RequestThatWentOut : protected DroppingStub,
                           public nettest::NetWorld,
                           public ::testing::WithParamInterface<Dropped> {
 protected:
  std::vector<GameResponse> responses;
  RequestThatWentOut() { useServer(stub.url(), nettest::TestCertificate::shared().pinnedKey); }
};

TEST_P(RequestThatWentOut, isNotSentAgainWhenTheKeptConnectionDropsIt) {
  auto keep = [this](const GameResponse& r) { responses.push_back(r); };
  WsUtil::GET(stub.url() + "/first", keep);
  ASSERT_TRUE(runUntil([&] { return responses.size() == 1; }));
  if (GetParam().post)
    WsUtil::POST(stub.url() + "/dropped", std::string_view(R"({"spend":1})"), keep, false);
  else
    WsUtil::GET(stub.url() + "/dropped", keep);
  ASSERT_TRUE(runUntil([&] { return !dialogs().empty(); })) << ::testing::PrintToString(lines);
  runFor(0.2);

  const auto received = stub.received();
  ASSERT_EQ(received.size(), 2u) << "the dropped request reached the stub again";
  EXPECT_EQ(dialogs()[0].title, connectionTitle());
  EXPECT_TRUE(logged(NOT_SENT_AGAIN)) << ::testing::PrintToString(lines);
  if (GetParam().post) {
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_TRUE(responses[1].isNetworkError) << responses[1].ToString();
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, RequestThatWentOut, ::testing::Values(Dropped{"post", true}, Dropped{"get", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gloomward
