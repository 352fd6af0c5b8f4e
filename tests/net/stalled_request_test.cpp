#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "NetWorld.h"
#include "SilentListener.h"
#include "StubServer.h"
#include "TestCertificate.h"
#include "net/WsUtil.h"

namespace gloomward {
namespace {

using nettest::StubServer;

// Where the request goes: a port that never speaks TLS, or a server that reads the request
// and keeps its answer back.
enum class Stall { NoHandshake, NoAnswer };

struct Stalled {
  const char* name;
  Stall stall;
  bool handleErr;
};

void PrintTo(const Stalled& stalled, std::ostream* out) { *out << stalled.name; }

class StalledRequest : public nettest::NetWorld, public ::testing::WithParamInterface<Stalled> {
 protected:
  std::atomic<bool> released{false};  // before the stub: its connections wait on it
  StubServer stub{[this](const nettest::ReceivedRequest&) {
    for (int waited = 0; !released && waited < 2000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return StubServer::response(200, "too late");
  }};
  nettest::SilentListener silent;
  std::vector<GameResponse> responses;

  StalledRequest() {
    useServer(stub.url(), nettest::TestCertificate::shared().pinnedKey);
    setenv("GLOOMWARD_STALL_TIMEOUT_SECONDS", "1", 1);
  }
  ~StalledRequest() override { released = true; }
};

TEST_P(StalledRequest, failsAsANetworkErrorWithinTheStallLimit) {
  const Stalled& stalled = GetParam();
  const std::string url = (stalled.stall == Stall::NoHandshake ? silent.url() : stub.url()) + "/time";
  WsUtil::POST(
      url, [this](const GameResponse& r) { responses.push_back(r); }, stalled.handleErr);

  // The whole-exchange limit is over an hour; only the stall limit can end it this soon (a
  // silent answer is noticed a few seconds after the limit: libcurl averages the speed).
  ASSERT_TRUE(runUntil([&] { return !dialogs().empty(); }, 8)) << ::testing::PrintToString(lines);
  runFor(0.1);
  EXPECT_EQ(dialogs()[0].title, connectionTitle());
  EXPECT_TRUE(logged("isNetworkError:True"));
  if (stalled.handleErr) {
    EXPECT_TRUE(responses.empty());
  } else {
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(responses[0].isNetworkError) << responses[0].ToString();
    EXPECT_EQ(responses[0].responseCode, 0);
  }
  EXPECT_EQ(stub.received().size(), stalled.stall == Stall::NoAnswer ? 1u : 0u) << "where the request stalled";
}

INSTANTIATE_TEST_SUITE_P(Stalls, StalledRequest,
                         ::testing::Values(Stalled{"noHandshake", Stall::NoHandshake, true},
                                           Stalled{"noAnswerToTheCaller", Stall::NoAnswer, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gloomward
