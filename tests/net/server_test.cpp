/*
 * Runs the client against a real server process over a pinned HTTPS connection. Each test starts
 * requests, runs frames until a text, a record or a dialog has arrived, and then checks the result
 * from both sides: what the player and the log were given, and which requests the server counted.
 * The cases cover public and guarded paths, login, a wrong pinned key, encoded paths, parallel
 * requests and reuse after an idle pause.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "GameServer.h"
#include "NetWorld.h"
#include "TestCertificate.h"
#include "model/Auth.h"
#include "model/GameParams.h"
#include "net/Repository.h"

namespace gloomward {
namespace {

struct RunningServer {
  testsupport::GameServer server;
};

// The client against the real gloomward-server, over HTTPS with the key it generated pinned.
// The server is a base so it outlives the engine: the engine's open connections close first,
// and the server stops at once instead of waiting on them.
class AgainstServer : protected RunningServer, public nettest::NetWorld {
 protected:
  std::vector<std::string> texts;

  // RunningServer is the first base, so the server is already constructed when its address and key
  // are read here.
  AgainstServer() { useServer(server.url(), server.pinnedKey()); }

  Repository<None>::OnText keepText() {
    return [this](const std::string& text) { texts.push_back(text); };
  }
};

TEST_F(AgainstServer, publicAnswersArriveOverThePinnedConnection) {
  Repository<None>().GetPlainText("/time", keepText());
  std::optional<GameParams> params;
  // The callback writes to a local, so the wait below has to see it arrive before the test goes
  // on.
  Repository<GameParams>().Get("/params", [&](GameParams p) { params = std::move(p); });
  ASSERT_TRUE(runUntil([&] { return !texts.empty() && params; })) << ::testing::PrintToString(lines);

  // The bound lies in July 2017 when counted in milliseconds. A time in seconds, about a thousand
  // times smaller, would fail.
  EXPECT_GT(std::stoll(texts[0]), 1'500'000'000'000LL) << "Unix milliseconds: " << texts[0];
  EXPECT_FALSE(params->version.empty());
  EXPECT_GT(params->maxLevel, 0);
}

// The same path is asked twice, first without a token and then with one, so only the token can
// account for the different outcome.
TEST_F(AgainstServer, theLoginTokenOpensGuardedPathsAndIsNeverLogged) {
  server.addAccount("walker@example.org", "device-password-1");

  // No error callback is given, so the refusal has to come up as a dialog.
  Repository<None>().GetPlainText("/chars", keepText());
  ASSERT_TRUE(runUntil([&] { return !dialogs().empty(); }));
  EXPECT_TRUE(texts.empty()) << "without a token the server refuses";
  EXPECT_EQ(dialogs()[0].title, "Error");
  EXPECT_FALSE(dialogs()[0].message.empty()) << "the server's own text";
  EXPECT_TRUE(logged("responseCode:401"));

  std::optional<AuthResponse> auth;
  Repository<AuthResponse>().Post(
      "/auth", RequestAuth{"walker@example.org", "device-password-1"}, [&](AuthResponse a) { auth = std::move(a); },
      [](const GameResponse& r) { ADD_FAILURE() << r.ToString(); });
  ASSERT_TRUE(runUntil([&] { return auth.has_value(); }));
  ASSERT_FALSE(auth->jwt.empty());
  // The test hands over the token itself; the login call only delivers it to the callback.
  WsUtil::SetToken(auth->jwt);

  Repository<None>().GetPlainText("/chars", keepText());
  // The refused request added no text, so the first one to arrive belongs to the request with the
  // token.
  ASSERT_TRUE(runUntil([&] { return !texts.empty(); })) << ::testing::PrintToString(lines);
  for (const auto& line : lines) EXPECT_EQ(line.find(auth->jwt), std::string::npos) << line;
  for (const auto& line : lines) EXPECT_EQ(line.find("device-password-1"), std::string::npos) << line;
}

TEST_F(AgainstServer, aRefusedLoginReachesTheCallerWithTheServersText) {
  std::vector<GameResponse> errors;
  // Unlike the refused request for "/chars", this one has an error callback, which takes the place
  // of the dialog.
  Repository<AuthResponse>().Post(
      "/auth", RequestAuth{"nobody@example.org", "wrong"}, [](AuthResponse) { ADD_FAILURE() << "logged in"; },
      [&](const GameResponse& r) { errors.push_back(r); });
  ASSERT_TRUE(runUntil([&] { return !errors.empty(); }));
  runFor(0.1);
  EXPECT_TRUE(errors[0].isHttpError);
  EXPECT_GE(errors[0].responseCode, 400);
  EXPECT_FALSE(errors[0].text.empty());
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(AgainstServer, aKeyDifferingByOneByteSaysTheServerCouldNotBeVerifiedAndNoCallback) {
  // The changed key differs from the real one in a single byte, so a comparison of only part of
  // the key could miss it.
  const std::string pinned = nettest::withOneByteChanged(server.pinnedKey());
  useServer(server.url(), pinned);
  Repository<GameParams>().Get("/params", [&](GameParams) { texts.push_back("params"); });
  ASSERT_TRUE(runUntil([&] { return !dialogs().empty(); }));
  runFor(0.2);
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(dialogs()[0].title, notVerifiedTitle());
  EXPECT_TRUE(logged("isNetworkError:True"));
  EXPECT_TRUE(logged("the pinned key is " + pinned + ", the server presented " + server.pinnedKey()));
  // A count of zero shows that the connection was given up before the request was sent, not merely
  // that its answer was dropped.
  EXPECT_EQ(server.requestCount("GET", "/params"), 0) << server.output();
}

TEST_F(AgainstServer, anEncodedPathParameterCannotReachAnotherPath) {
  // Unencoded, "/x/../time" would be asked as "/time" and answered.
  Repository<None>().GetPlainText("/x/" + pathParam("../time"), keepText());
  ASSERT_TRUE(runUntil([&] { return !dialogs().empty(); }));
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(dialogs()[0].title, "Error");
  EXPECT_EQ(server.requestCount("GET", "/time"), 0) << server.output();
  // The server saw the encoded slash as part of one segment and refused that path, while "/time"
  // was never asked.
  EXPECT_EQ(server.requestCount("GET", "/x/..%2Ftime"), 1) << server.output();
}

TEST_F(AgainstServer, manyRequestsAreInFlightTogether) {
  constexpr int REQUESTS = 15;
  // No frames run between the calls, so all the requests are started before the first answer is
  // handled.
  for (int i = 0; i < REQUESTS; ++i) Repository<None>().GetPlainText("/time", keepText());
  ASSERT_TRUE(runUntil([&] { return texts.size() == REQUESTS; }));
  EXPECT_TRUE(dialogs().empty());
}

// The server drops a connection after 5 s without a request; the next request, as the
// trophies refresh sends one every 30 s, must still get through.
TEST_F(AgainstServer, aRequestAfterTheServerDroppedTheIdleConnectionGetsThrough) {
  // As the start-up road does: many connections at once, then kept.
  constexpr std::size_t TOGETHER = 15;
  for (std::size_t i = 0; i < TOGETHER; ++i) Repository<None>().GetPlainText("/time", keepText());
  ASSERT_TRUE(runUntil([&] { return texts.size() == TOGETHER; }));
  // One second longer than the server's idle limit, so the kept connections have been dropped by
  // the time the next request starts.
  runFor(6);
  Repository<None>().GetPlainText("/time", keepText());
  // Waiting for a dialog as well ends the wait at once on failure, so the next check can print the
  // log.
  ASSERT_TRUE(runUntil([&] { return texts.size() == TOGETHER + 1 || !dialogs().empty(); }));
  EXPECT_TRUE(dialogs().empty()) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace gloomward
