/*
 * Runs the repository calls against a local stub server whose answer depends on the requested
 * path. Requests are started from the test, frames are then run until the callbacks have filled
 * the fixture's members, and those are compared with what the stub received, the dialogs shown and
 * the lines logged. The cases cover readable answers, unreadable ones, HTTP errors and a server
 * that cannot be reached.
 */
#include "net/Repository.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ClosedPort.h"
#include "NetWorld.h"
#include "StubServer.h"
#include "TestCertificate.h"
#include "model/JsonRecord.h"
#include "net/JsonHelper.h"

namespace gloomward {
namespace {

using nettest::StubServer;

struct Entry {
  std::string id;
  // The list answer leaves n out for "b" and must still be read.
  int32_t n = 0;
};
GLOOMWARD_JSON_RECORD(Entry, id, n)

std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The stub's answers, by path; any other path is answered 200 with nothing.
std::string answer(const nettest::ReceivedRequest& request) {
  const std::string& path = request.target;
  if (path == "/list") return StubServer::response(200, R"({"items":[{"id":"a","n":1},{"id":"b"}]})");
  if (path == "/bare") return StubServer::response(200, R"([{"id":"a"},{"id":"b"}])");
  if (path == "/malformed") return StubServer::response(200, R"({"id":"a")");
  // The string is cut before its closing quote, so it cannot be parsed, yet it holds token-shaped
  // text. The bad-answer test searches the log for "eyJ" to see that none of it is quoted there.
  if (path == "/cutToken") return StubServer::response(200, R"({"id":"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjF9.c2lnbmF0dXJl)");
  if (path == "/mismatch") return StubServer::response(200, R"({"id":5})");
  // One level past the limit: the smallest nesting that has to be refused.
  if (path == "/deep") return StubServer::response(200, nested(JsonHelper::MAX_DEPTH + 1));
  // Two million brackets: a reader that recursed once for each level before checking the depth
  // could exhaust the stack instead of reporting an error.
  if (path == "/deepest") return StubServer::response(200, nested(1'000'000));
  if (path == "/echo") return StubServer::response(200, request.body);
  if (path == "/taken") return StubServer::response(400, "That name is taken");
  return StubServer::response(200, "");
}

class RepositoryTest : public nettest::NetWorld {
 protected:
  StubServer stub{answer};
  std::vector<Entry> received;
  int successes = 0;
  std::vector<GameResponse> errors;

  RepositoryTest() { useServer(stub.url(), nettest::TestCertificate::shared().pinnedKey); }

  // The callback holds a pointer to the fixture and writes to its members, so it may only run
  // while the fixture is alive.
  Repository<Entry>::OnSuccess keep() {
    return [this](Entry entry) {
      received.push_back(std::move(entry));
      ++successes;
    };
  }
  // Frames until the stub has answered `requests` requests and the answers have been handled.
  void settle(std::size_t requests = 1) {
    // A failed ASSERT here leaves only this helper; the calling test carries on with its own
    // checks.
    ASSERT_TRUE(runUntil([&] { return stub.received().size() >= requests; }));
    // The stub holds the request before the client has handled the answer, so more frames are
    // needed. They also give an unwanted callback or second dialog time to show up.
    runFor(0.2);
  }
};

TEST_F(RepositoryTest, getListYieldsTheWrappedItemsInOrder) {
  // The temporary Repository is gone at the end of this statement, before the answer is handled,
  // so the request must not depend on it.
  Repository<Entry>().GetList("/list", [this](std::vector<Entry> list) {
    received = std::move(list);
    ++successes;
  });
  ASSERT_TRUE(runUntil([&] { return successes == 1; }));
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].id, "a");
  EXPECT_EQ(received[0].n, 1);
  EXPECT_EQ(received[1].id, "b");
  EXPECT_EQ(stub.received()[0].method, "GET");
}

// An answer that does not read as what was asked: each road that waits for one.
enum class Asked { Record, List, RecordOrError };

struct BadAnswer {
  const char* path;
  Asked asked;
};

void PrintTo(const BadAnswer& bad, std::ostream* out) { *out << bad.path; }

class RepositoryBadAnswer : public RepositoryTest, public ::testing::WithParamInterface<BadAnswer> {};

// Each kind of call gets a 200 answer it cannot use. Since the server did answer, the error
// callback must stay silent as well, and the failure shows only as one dialog and a log line.
TEST_P(RepositoryBadAnswer, endsOnTheConnectionDialogAndNeverReachesTheFeature) {
  const BadAnswer& bad = GetParam();
  switch (bad.asked) {
    case Asked::Record:
      Repository<Entry>().Get(bad.path, keep());
      break;
    case Asked::List:
      Repository<Entry>().GetList(bad.path, [this](std::vector<Entry>) { ++successes; });
      break;
    case Asked::RecordOrError:
      Repository<Entry>().Post(bad.path, Entry{"x", 1}, keep(), [this](const GameResponse& r) { errors.push_back(r); });
      break;
  }
  settle();

  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(errors.empty()) << "the answer came: it is not the server refusing";
  ASSERT_EQ(dialogs().size(), 1u) << "the player is not left behind the waiting panel";
  EXPECT_EQ(dialogs()[0].title, connectionTitle());
  EXPECT_TRUE(logged("HttpError: unreadable answer: the answer is not the record asked for: "));
  if (bad.asked == Asked::List) {
    EXPECT_NE(lines.front().find("Cannot read a list answer"), std::string::npos) << lines.front();
  }
  for (const auto& line : lines) EXPECT_EQ(line.find("eyJ"), std::string::npos) << "a token is never logged: " << line;

  // The game goes on: the next request is answered.
  Repository<Entry>().GetList("/list", [this](std::vector<Entry>) { ++successes; });
  EXPECT_TRUE(runUntil([&] { return successes == 1; }));
}

// "/empty" has no branch in the stub, so it gets 200 with an empty body, which is no record
// either.
INSTANTIATE_TEST_SUITE_P(Answers, RepositoryBadAnswer,
                         ::testing::Values(BadAnswer{"/bare", Asked::List}, BadAnswer{"/malformed", Asked::Record},
                                           BadAnswer{"/mismatch", Asked::Record}, BadAnswer{"/deep", Asked::Record},
                                           BadAnswer{"/deepest", Asked::List}, BadAnswer{"/empty", Asked::Record},
                                           BadAnswer{"/malformed", Asked::RecordOrError},
                                           BadAnswer{"/cutToken", Asked::RecordOrError}),
                         [](const auto& info) {
                           // Test names cannot contain a slash, so the leading one is skipped. The
                           // suffix keeps names unique: "/malformed" occurs twice and becomes
                           // "malformed" and "malformedWithErrorCallback".
                           return std::string(info.param.path + 1) +
                                  (info.param.asked == Asked::RecordOrError ? "WithErrorCallback" : "");
                         });

// Four posts cover sending with and without a record, and reading or ignoring the answer. "/echo"
// returns the request body, so what keep() receives is what was sent.
TEST_F(RepositoryTest, postsSendTheirRecordOrBracesAndReadTheAnswerOnlyWhenAsked) {
  Repository<None>().Post("/empty", [this] { ++successes; });
  Repository<Entry>().Post("/echo", Entry{"sent", 3}, keep());
  Repository<Entry>().Post("/echo", keep());
  Repository<None>().Post("/empty", Entry{"ignored", 4}, [this] { ++successes; });
  ASSERT_TRUE(runUntil([&] { return successes == 4; }));

  std::vector<std::string> bodies;
  for (const auto& request : stub.received()) {
    EXPECT_EQ(request.method, "POST");
    bodies.push_back(request.body);
  }
  // The requests may arrive in any order, so the bodies are sorted before comparing. A quote sorts
  // before a closing brace, which puts both records ahead of the two "{}".
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{R"({"id":"ignored","n":4})", R"({"id":"sent","n":3})", "{}", "{}"}));
  ASSERT_EQ(received.size(), 2u);
  // Descending order puts "sent" before the empty id of the record read from "{}".
  std::sort(received.begin(), received.end(), [](const Entry& a, const Entry& b) { return a.id > b.id; });
  EXPECT_EQ(received[0].id, "sent");
  EXPECT_EQ(received[0].n, 3);
  EXPECT_EQ(received[1].id, "") << "{} reads as the defaults";
}

TEST_F(RepositoryTest, anHttpErrorGoesToTheErrorCallbackWithTheServersText) {
  Repository<Entry>().Post("/taken", Entry{"x", 1}, keep(), [this](const GameResponse& r) { errors.push_back(r); });
  Repository<None>().Post(
      "/taken", Entry{"x", 1}, [this] { ++successes; }, [this](const GameResponse& r) { errors.push_back(r); });
  ASSERT_TRUE(runUntil([&] { return errors.size() == 2; }));
  // Further frames would reveal a success callback arriving after the errors.
  runFor(0.1);
  EXPECT_EQ(successes, 0);
  for (const auto& error : errors) {
    EXPECT_TRUE(error.isHttpError);
    EXPECT_EQ(error.responseCode, 400);
    EXPECT_EQ(error.text, "That name is taken");
  }
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(RepositoryTest, aNetworkFailureShowsTheConnectionDialogAndCallsNeitherCallback) {
  // Replaces the stub set by the constructor with a port where nothing listens, so no HTTP answer
  // can come.
  useServer("https://127.0.0.1:" + std::to_string(nettest::closedPort()), nettest::TestCertificate::shared().pinnedKey);
  Repository<Entry>().Post("/taken", Entry{"x", 1}, keep(), [this](const GameResponse& r) { errors.push_back(r); });
  ASSERT_TRUE(runUntil([&] { return !dialogs().empty(); }));
  runFor(0.2);
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(dialogs().size(), 1u) << "one connection dialog at a time";
  EXPECT_EQ(dialogs()[0].title, connectionTitle());
}

TEST_F(RepositoryTest, pathParametersReachTheServerEncoded) {
  const Repository<None> repository;
  // Left raw, "?" would begin a query and "#" a fragment, which is not sent to a server. Encoded,
  // the whole value stays between "/dungeon/" and "/kill/2".
  repository.GetPlainText(formatPath("/dungeon/{0}/kill/{1}", "../params?x=1#top", 2), {});
  repository.GetPlainText("/dungeon/" + pathParam(".."), {});
  settle(2);

  std::vector<std::string> targets;
  for (const auto& request : stub.received()) targets.push_back(request.target);
  // "%" sorts before ".", so the encoded ".." comes first whichever request arrived first.
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(targets, (std::vector<std::string>{"/dungeon/%2E%2E", "/dungeon/..%2Fparams%3Fx%3D1%23top/kill/2"}));
}

TEST_F(RepositoryTest, urlIsTheBaseUrlInUseFollowedByThePath) {
  EXPECT_EQ(Repository<None>::Url("/time"), stub.url() + "/time");
}

}  // namespace
}  // namespace gloomward
