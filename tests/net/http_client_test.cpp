/*
 * Drives WsUtil against a stub HTTPS server and checks both ends: the bytes the server received
 * and what the game sees, meaning callbacks, dialogs and log lines. A test sends a request, then
 * runs engine frames until the callback or dialog it waits for has come, since nothing arrives
 * during the call itself. The parameterized suites cover the headers sent and the common error
 * handling. The single tests cover tokens, callback order, engine lifetime, key pinning, redirects
 * and the size limit.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ClosedPort.h"
#include "NetWorld.h"
#include "StubServer.h"
#include "TestCertificate.h"
#include "model/Auth.h"
#include "net/FailureReporter.h"
#include "net/HttpRequest.h"
#include "net/WsUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/RequestFailureDialogs.h"

namespace gloomward {
namespace {

using nettest::NetWorld;
using nettest::StubServer;
using Headers = std::map<std::string, std::string>;

using nettest::closedPort;

// The stub's answers, by path.
std::string answer(const nettest::ReceivedRequest& request) {
  // Runs on the stub's connection threads, several at a time if requests overlap, so it keeps no
  // state of its own.
  if (request.target == "/time") return StubServer::response(200, "1700000000000");
  if (request.target == "/echo") return StubServer::response(200, request.body);
  if (request.target == "/broken") return StubServer::response(500, "The server broke");
  if (request.target == "/slow") {
    // Holds up this connection's thread alone; a /time request sent later is answered meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return StubServer::response(200, "slow");
  }
  if (request.target == "/old") return StubServer::response(302, "", "Location: /time\r\n");
  // One byte over the limit, the smallest body that must be refused.
  if (request.target == "/huge") return StubServer::response(200, std::string(HttpRequest::MAX_ANSWER_BYTES + 1, 'x'));
  return StubServer::response(404, "Not found");
}

// Fixture with the client pointed at the stub and the stub's key pinned. The stub is a member, so
// it already listens when the constructor body asks for its URL.
class HttpClient : public NetWorld {
 protected:
  StubServer stub{answer};
  std::vector<GameResponse> responses;

  HttpClient() { useServer(stub.url(), nettest::TestCertificate::shared().pinnedKey); }

  // Appends instead of overwriting, so a callback that runs twice shows in the count.
  ResponseCallback record() {
    return [this](const GameResponse& response) { responses.push_back(response); };
  }
  std::string url(const std::string& path) const { return stub.url() + path; }
  bool answered() const { return !responses.empty(); }
};

// One request and what the server must have received for it. The send member is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct Sent {
  const char* name;
  void (*send)(const std::string& url, ResponseCallback callback);
  std::optional<std::string> token;
  const char* method;
  Headers headers;  // every header the server received but Host and Content-Length
  const char* body;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Sent& sent, std::ostream* out) { *out << sent.name; }

class HttpClientSends : public HttpClient, public ::testing::WithParamInterface<Sent> {};

TEST_P(HttpClientSends, exactlyTheseHeadersAndBody) {
  const Sent& sent = GetParam();
  // Without a token the request still carries the jwt header, with an empty value, as the
  // getBeforeLogin case expects.
  if (sent.token) WsUtil::SetToken(*sent.token);
  const auto path = std::string(sent.method) == "GET" ? "/time" : "/echo";
  sent.send(url(path), record());
  ASSERT_TRUE(runUntil([&] { return answered(); }));

  const auto received = stub.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, sent.method);
  // The whole map is compared, so one header too many fails as well as one missing. Host and
  // Content-Length are worked out here because the port changes from run to run and the length
  // follows the body: "{}" gives "2".
  Headers expected = sent.headers;
  expected["Host"] = "127.0.0.1:" + std::to_string(stub.port());
  if (expected.contains("Content-Type")) expected["Content-Length"] = std::to_string(std::string(sent.body).size());
  EXPECT_EQ(received[0].headers, expected);
  EXPECT_EQ(received[0].body, sent.body);
  EXPECT_FALSE(responses[0].IsError()) << responses[0].ToString();
  EXPECT_EQ(responses[0].responseCode, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HttpClientSends,
    ::testing::Values(Sent{"getBeforeLogin",
                           [](const std::string& u, ResponseCallback c) { WsUtil::GET(u, std::move(c)); },
                           std::nullopt,
                           "GET",
                           {{"jwt", ""}},
                           ""},
                      Sent{"postWithoutRecord",
                           [](const std::string& u, ResponseCallback c) { WsUtil::POST(u, std::move(c), true); },
                           "token-1",
                           "POST",
                           {{"jwt", "token-1"}, {"Content-Type", "application/json"}},
                           "{}"},
                      Sent{"postRecordInFieldOrder",
                           [](const std::string& u, ResponseCallback c) {
                             // The expected body has email before password, so the order of the
                             // fields is checked along with their values.
                             WsUtil::POST(u, RequestAuth{"a@b.c", "secret"}, std::move(c), false);
                           },
                           "token-2",
                           "POST",
                           {{"jwt", "token-2"}, {"Content-Type", "application/json"}},
                           R"({"email":"a@b.c","password":"secret"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClient, aRequestKeepsTheTokenItWasMadeWithAndTheTokenIsNeverLogged) {
  WsUtil::SetToken("first-token");
  WsUtil::GET(url("/time"), record());
  // Cleared before any frame has run, so the header can hold the token only if the request took it
  // when it was made.
  WsUtil::ClearToken();
  EXPECT_FALSE(WsUtil::HasToken());
  ASSERT_TRUE(runUntil([&] { return answered(); }));

  ASSERT_EQ(stub.received().size(), 1u);
  EXPECT_EQ(stub.received()[0].headers.at("jwt"), "first-token");
  EXPECT_TRUE(logged("Clear Token"));
  EXPECT_FALSE(logged("first-token"));
}

TEST_F(HttpClient, callbacksRunInALaterFrameInTheOrderTransfersEnd) {
  std::vector<std::string> order;
  std::vector<std::uint64_t> frames;
  // The frame both requests are made in; the first callback must come in a later one, never inside
  // the call to GET.
  const std::uint64_t sentIn = engine.clock().frameCount();
  for (const char* path : {"/slow", "/time"})
    WsUtil::GET(url(path), [&](const GameResponse& response) {
      order.push_back(response.text);
      frames.push_back(engine.clock().frameCount());
    });
  ASSERT_TRUE(runUntil([&] { return order.size() == 2; }));
  // The /slow request goes first but is answered 400 ms later, so the callbacks arrive in the
  // reverse of the order sent.
  EXPECT_EQ(order, (std::vector<std::string>{"1700000000000", "slow"}));
  EXPECT_GT(frames[0], sentIn);
}

// What the common error handling does with each outcome.
struct Outcome {
  const char* name;
  const char* path;  // on the stub; empty for a port nobody listens on
  bool post;
  // Passed to POST alone; the GET call below takes no such argument, so the value in the GET rows
  // has no effect.
  bool handleErr;
  bool callbackRuns;
  const char* dialog;   // title of the dialog shown: "Error", "connection", or none
  std::int64_t status;  // of the response, when the callback runs
};

void PrintTo(const Outcome& outcome, std::ostream* out) { *out << outcome.name; }

class HttpClientFails : public HttpClient, public ::testing::WithParamInterface<Outcome> {};

TEST_P(HttpClientFails, asTheCommonHandlingSays) {
  const Outcome& outcome = GetParam();
  const std::string target =
      *outcome.path ? url(outcome.path) : "https://127.0.0.1:" + std::to_string(closedPort()) + "/time";
  if (outcome.post)
    WsUtil::POST(target, record(), outcome.handleErr);
  else
    WsUtil::GET(target, record());
  // Waits for whichever comes first, callback or dialog. The extra 0.1 after it gives an effect
  // that should not happen time to show up before the checks.
  ASSERT_TRUE(runUntil([&] { return answered() || !dialogs().empty(); }));
  runFor(0.1);

  EXPECT_TRUE(logged("HttpError:[text:"));
  EXPECT_EQ(answered(), outcome.callbackRuns);
  if (answered()) {
    EXPECT_EQ(responses[0].responseCode, outcome.status);
    // Both flags follow from the status: 0 means no answer came and must be a network error, 500
    // must be an HTTP error and not a network error.
    EXPECT_EQ(responses[0].isNetworkError, outcome.status == 0) << responses[0].ToString();
    EXPECT_EQ(responses[0].isHttpError, outcome.status >= 400) << responses[0].ToString();
  }
  const auto shown = dialogs();
  if (std::string(outcome.dialog) == "none") {
    EXPECT_TRUE(shown.empty());
  } else if (std::string(outcome.dialog) == "Error") {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Error");
    EXPECT_EQ(shown[0].message, "The server broke");
  } else {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, connectionTitle());
  }
}

// With handleErr false a server error goes to the callback and shows no dialog. A failed
// connection is different: the callback runs and the connection dialog appears too.
INSTANTIATE_TEST_SUITE_P(Outcomes, HttpClientFails,
                         ::testing::Values(Outcome{"getServerError", "/broken", false, true, false, "Error", 0},
                                           Outcome{"postServerError", "/broken", true, true, false, "Error", 0},
                                           Outcome{"postServerErrorToCaller", "/broken", true, false, true, "none",
                                                   500},
                                           Outcome{"getNoConnection", "", false, true, false, "connection", 0},
                                           Outcome{"postNoConnectionToCaller", "", true, false, true, "connection", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClient, withoutAnInstalledReporterAFailureIsOnlyLogged) {
  FailureReporter::install(nullptr);
  WsUtil::GET(url("/broken"), record());
  WsUtil::GET("https://127.0.0.1:" + std::to_string(closedPort()) + "/time", record());
  // The result is kept and checked later, because an ASSERT here would return before the dialogs
  // are installed again.
  const bool bothLogged = runUntil([&] {
    return logged("A refusal reaches no player (no failure reporter is installed): The server broke") &&
           logged("A connection failure reaches no player (no failure reporter is installed): ");
  });
  installRequestFailureDialogs();
  EXPECT_TRUE(bothLogged) << ::testing::PrintToString(lines);
  EXPECT_TRUE(dialogs().empty());
  EXPECT_FALSE(answered());
}

TEST_F(HttpClient, transfersGoWithTheirEngineAndEachEngineGetsItsOwn) {
  {
    // The /slow request is made while this engine exists, and the engine is gone after one frame,
    // well before the 400 ms answer.
    engine::Engine inner;
    WsUtil::GET(url("/slow"), record());
    inner.frame(1.0 / 60);
  }
  WsUtil::GET(url("/time"), record());
  ASSERT_TRUE(runUntil([&] { return answered(); }));
  // Longer than the 400 ms of /slow, so a callback from the dropped transfer would have arrived by
  // now and made the count 2.
  runFor(0.6);
  ASSERT_EQ(responses.size(), 1u) << "the dropped transfer called back";
  EXPECT_EQ(responses[0].text, "1700000000000");
}

// A failed pin is no outage: the player is told the server could not be verified, and the log
// says which key was expected and which one the server showed (both are public).
TEST_F(HttpClient, aServerWhoseKeyIsNotPinnedIsRefusedBeforeItSeesARequest) {
  const std::string& presented = nettest::TestCertificate::shared().pinnedKey;
  // A well-formed key that differs in one byte, and no key at all; both must be refused in the
  // same way.
  const std::string keys[] = {nettest::withOneByteChanged(presented), ""};
  for (const auto& key : keys) {
    // Without this the second pass would find the first pass's response and stop waiting at once.
    responses.clear();
    lines.clear();
    setenv("GLOOMWARD_PINNED_KEY", key.c_str(), 1);
    WsUtil::POST(url("/echo"), record(), false);
    ASSERT_TRUE(runUntil([&] { return answered(); })) << "pinned: " << key;
    EXPECT_TRUE(responses[0].isNetworkError) << responses[0].ToString();
    EXPECT_TRUE(responses[0].isCertificateRefused) << responses[0].ToString();
    EXPECT_EQ(responses[0].responseCode, 0);
    EXPECT_TRUE(logged("the pinned key is " + (key.empty() ? std::string("empty") : key) + ", the server presented " +
                       presented + "."))
        << ::testing::PrintToString(lines);
  }
  // The stub counts a handshake once SSL_accept succeeds, so 0 shows that the client broke off
  // before the handshake was complete.
  EXPECT_EQ(stub.handshakes(), 0);
  EXPECT_TRUE(stub.received().empty()) << "the server received a request";
  // Two refused requests leave a single dialog, not one each.
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_EQ(dialogs()[0].title, notVerifiedTitle());
  EXPECT_EQ(dialogs()[0].message, MultilanguageRepository::GetValue("server_not_verified_message"));
}

TEST_F(HttpClient, onlyHttpsIsSpoken) {
  // Aimed at the port the stub really listens on, so the error does not come from a closed port.
  WsUtil::POST("http://127.0.0.1:" + std::to_string(stub.port()) + "/echo", record(), false);
  ASSERT_TRUE(runUntil([&] { return answered(); }));
  EXPECT_TRUE(responses[0].isNetworkError) << responses[0].ToString();
  EXPECT_TRUE(stub.received().empty());
}

TEST_F(HttpClient, aRedirectIsAnsweredNotFollowed) {
  WsUtil::GET(url("/old"), record());
  ASSERT_TRUE(runUntil([&] { return answered(); }));
  // Time for a second request to /time to reach the stub, had the client followed the Location
  // header.
  runFor(0.1);
  EXPECT_EQ(responses[0].responseCode, 302);
  EXPECT_FALSE(responses[0].IsError());
  ASSERT_EQ(stub.received().size(), 1u) << "the redirect was followed";
}

TEST_F(HttpClient, anAnswerOverTheSizeLimitIsANetworkErrorAndIsNotLogged) {
  WsUtil::POST(url("/huge"), record(), false);
  ASSERT_TRUE(runUntil([&] { return answered(); }, 30));
  EXPECT_TRUE(responses[0].isNetworkError);
  // The part of the body that did arrive is not handed to the caller.
  EXPECT_TRUE(responses[0].text.empty());
  EXPECT_NE(responses[0].error.value_or("").find("16 MiB"), std::string::npos) << responses[0].ToString();
  // A logged body would make a line of millions of characters; the bound of 1000 leaves room for
  // ordinary messages.
  for (const auto& line : lines) EXPECT_LT(line.size(), 1000u);
  ASSERT_FALSE(dialogs().empty());
  EXPECT_EQ(dialogs()[0].title, connectionTitle());
}

}  // namespace
}  // namespace gloomward
