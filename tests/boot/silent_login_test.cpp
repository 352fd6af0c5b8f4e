/*
 * Follows the login that the splash sends by itself when the device remembers one, through
 * maintenance, refusals and a server that cannot be reached. Each test stores a login and points
 * the client at a server through environment variables or the test server's own helper before it
 * opens the splash, because opening it sends the request. Results are then read from the log, the
 * canvas, the dialogs and the requests the server received. Under maintenance the login is
 * repeated by a timer; after other passing failures it is repeated once the player taps the
 * dialog.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

#include "ClosedPort.h"
#include "GameServer.h"
#include "SplashWorld.h"
#include "StubServer.h"
#include "TestCertificate.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"

using namespace gloomward;
using nettest::StubServer;
using testsupport::GameServer;
using testsupport::runFramesUntil;

namespace {

const char* const EMAIL = "hero@example.com";
const char* const PASSWORD = "device-password";
// The part of the log line that stays the same at each refusal; the tests find the refusals and
// their times by it, so it must match the logged wording.
const char* const REFUSED_FOR_MAINTENANCE = "under maintenance; the login is sent again in ";

// Gives the text from the first dialog that has the part, or "" when there is none. The refusal
// table uses that same "" to say that no dialog is expected.
std::string dialogText(SplashWorld& w, const char* part) {
  for (auto* dialog : w.engine.findGameObjectsWithTag("dialog"))
    if (auto* object = dialog->find(std::string("dialog/") + part)) return object->getComponent<engine::Label>()->text;
  return "";
}

// A login remembered on the device, against a server under maintenance, the splash opened.
struct UnderMaintenance {
  SplashWorld w;
  GameServer server{std::vector<std::string>{"--maintenance"}};
  // The account, the server's address and the remembered login must all be in place before the
  // splash opens and logs in.
  UnderMaintenance() {
    server.addAccount(EMAIL, PASSWORD);
    server.pointClientHere();
    w.remember(EMAIL, PASSWORD);
    w.openSplash();
  }
};

}  // namespace

TEST(SilentLogin, underMaintenanceTheLoginIsSentAgainAfterGrowingWaitsWithTheTextShown) {
  UnderMaintenance m;
  SplashWorld& w = m.w;
  GameServer& server = m.server;

  ASSERT_TRUE(runFramesUntil([&] { return w.timesOf(REFUSED_FOR_MAINTENANCE).size() == 1; })) << server.output();
  ASSERT_TRUE(w.shown("txtMaintenance"));
  EXPECT_EQ(w.onCanvas("txtMaintenance")->getComponent<engine::Label>()->text,
            MultilanguageRepository::GetValue("under_maintenance"));
  EXPECT_FALSE(LockUtil::locked) << "the player is not held behind the waiting panel while it waits";
  EXPECT_FALSE(w.shown("panelLoginOrRegister"));

  // Counts the logins sent so far; the first has been refused already.
  int logins = 1;
  for (double wait : {2.0, 4.0, 8.0}) {
    const double refusedAt = w.timesOf(REFUSED_FOR_MAINTENANCE).back();
    // Stops a quarter of a second before the next login is due, for example 1.75 s after the first
    // refusal, to prove that nothing was sent early.
    runFramesUntil([&] { return w.engine.clock().time() >= refusedAt + wait - 0.25; });
    EXPECT_EQ(server.requestCount("POST", "/auth"), logins) << "a login before the wait of " << wait << " s was over";
    ASSERT_TRUE(runFramesUntil([&] { return int(w.timesOf(REFUSED_FOR_MAINTENANCE).size()) == logins + 1; }));
    ++logins;
    // Measured between two log entries, from one refusal to the next, so it holds the wait and the
    // round trip of the new login.
    const double waited = w.timesOf(REFUSED_FOR_MAINTENANCE).back() - refusedAt;
    EXPECT_GE(waited, wait);
    EXPECT_LT(waited, wait + 0.5) << "the wait, then one login's round trip";
    EXPECT_TRUE(w.shown("txtMaintenance"));
  }
  EXPECT_EQ(server.requestCount("POST", "/auth"), logins);
  EXPECT_TRUE(w.remembersALogin());
  EXPECT_TRUE(w.engine.findGameObjectsWithTag("dialog").empty());
}

TEST(SilentLogin, theWaitUnderMaintenanceDoublesUpToAMinute) {
  // Five refusals give 32 s; the sixth would give 64 and is cut to 60. The entry for 1000 shows
  // that the cap also holds where plain doubling would run far out of range.
  const std::pair<int, double> table[] = {{1, 2}, {2, 4}, {3, 8}, {5, 32}, {6, 60}, {7, 60}, {1000, 60}};
  for (auto [refusals, seconds] : table) EXPECT_EQ(GloomwardAuth::MaintenanceWait(refusals), seconds) << refusals;
}

TEST(SilentLogin, aLoginThatWorksAfterMaintenanceHidesTheText) {
  UnderMaintenance m;
  SplashWorld& w = m.w;
  GameServer& server = m.server;
  ASSERT_TRUE(runFramesUntil([&] { return w.shown("txtMaintenance"); })) << server.output();

  // Restarting without the flag ends the maintenance. Nothing is tapped: the login already
  // scheduled has to get through on its own.
  server.restart({});
  server.pointClientHere();
  ASSERT_TRUE(runFramesUntil([&] { return !w.shown("txtMaintenance"); })) << server.output();
  EXPECT_TRUE(LockUtil::locked) << "the start-up road holds the waiting panel until the home scene";
  EXPECT_TRUE(runFramesUntil([&] { return server.requestCount("GET", "/params") == 1; })) << "the start-up road began";
}

// Which refusals of the silent login cost the remembered login.
enum class Answer { WrongPassword, ServerError, TooManyRequests, NoServer };

struct Refusal {
  const char* name;
  Answer answer;
  // True when the stored login must be gone afterwards, in which case the login panel must be
  // showing as well.
  bool forgets;
  const char* dialogTitle;  // "" for none; the connection dialog's title is localised
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class SilentLoginRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(SilentLoginRefused, forgetsTheLoginOnlyWhenTheServerSaysItIsWrong) {
  const Refusal& refusal = GetParam();
  SplashWorld w;
  // Filled only for the wrong password, the one case that needs a real account check; the stub or
  // a closed port serves the others.
  std::optional<GameServer> server;
  StubServer stub([&](const nettest::ReceivedRequest&) {
    return refusal.answer == Answer::ServerError ? StubServer::response(500, "The server broke")
                                                 : StubServer::response(429, "Too many logins; try again in a minute.");
  });
  switch (refusal.answer) {
    case Answer::WrongPassword:
      server.emplace();
      // The account exists under another password, so the server refuses the remembered one as
      // wrong.
      server->addAccount(EMAIL, "another-device-password");
      server->pointClientHere();
      break;
    case Answer::NoServer:
      // Nothing listens on this port, so the connection fails before any HTTP answer exists.
      setenv("GLOOMWARD_SERVER_URL", ("https://127.0.0.1:" + std::to_string(nettest::closedPort())).c_str(), 1);
      setenv("GLOOMWARD_PINNED_KEY", nettest::TestCertificate::shared().pinnedKey.c_str(), 1);
      break;
    default:
      setenv("GLOOMWARD_SERVER_URL", stub.url().c_str(), 1);
      setenv("GLOOMWARD_PINNED_KEY", nettest::TestCertificate::shared().pinnedKey.c_str(), 1);
  }
  w.remember(EMAIL, PASSWORD);
  w.openSplash();

  ASSERT_TRUE(runFramesUntil([&] { return w.loggedContaining("HttpError:"); }));
  // The log line can come before the screen has changed, so a few more frames run before panels
  // and dialogs are examined.
  w.frames(10);
  EXPECT_EQ(w.remembersALogin(), !refusal.forgets);
  EXPECT_EQ(w.shown("panelLoginOrRegister"), refusal.forgets) << "a new mailed code is asked for";
  // The table is built before a language is in use, so the localised title is looked up here and
  // the table's "" is passed over for this case.
  const std::string title =
      refusal.answer == Answer::NoServer ? MultilanguageRepository::GetValue("connection_error") : refusal.dialogTitle;
  EXPECT_EQ(dialogText(w, "title"), title);
  if (refusal.answer == Answer::ServerError) EXPECT_EQ(dialogText(w, "message"), "The server broke");
  if (refusal.answer == Answer::NoServer) EXPECT_EQ(w.engine.findGameObjectsWithTag("dialog").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, SilentLoginRefused,
                         ::testing::Values(Refusal{"wrongPassword", Answer::WrongPassword, true, ""},
                                           Refusal{"serverError", Answer::ServerError, false, "Error"},
                                           Refusal{"tooManyRequests", Answer::TooManyRequests, false, "Error"},
                                           Refusal{"noServer", Answer::NoServer, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SilentLogin, afterAPassingRefusalTheDialogLeadsBackToTheSplashWhichLogsInAgainWithTheKeptLogin) {
  SplashWorld w;
  StubServer stub([](const nettest::ReceivedRequest&) { return StubServer::response(500, "The server broke"); });
  setenv("GLOOMWARD_SERVER_URL", stub.url().c_str(), 1);
  setenv("GLOOMWARD_PINNED_KEY", nettest::TestCertificate::shared().pinnedKey.c_str(), 1);
  w.remember(EMAIL, PASSWORD);
  w.openSplash();
  ASSERT_TRUE(runFramesUntil([&] { return dialogText(w, "title") == "Error"; }));

  const int splashes = w.count("Scene loaded: Splash (single)");
  w.tap(*w.engine.findGameObjectsWithTag("dialog")[0]->find("dialog/btnGreen"));
  // Two requests in all: the one refused at first and the one sent after the tap.
  ASSERT_TRUE(runFramesUntil([&] { return stub.received().size() == 2; }));
  for (const auto& request : stub.received()) {
    EXPECT_EQ(request.target, "/auth");
    // The same body both times shows that the refusal left the stored email and password
    // unchanged.
    EXPECT_EQ(request.body, R"({"email":"hero@example.com","password":"device-password"})");
  }
  EXPECT_EQ(w.count("Scene loaded: Splash (single)"), splashes + 1);
}
