#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "LoginRoad.h"
#include "Screenshots.h"

using testsupport::GameServer;

// A player idles on "Home" in a real window, in real time, for two minutes: the scheduler's
// requests go out again and again after the server has closed the connections they would
// have reused, and the connection watch ticks throughout. No dialog may appear.
TEST(HomeIdle, twoMinutesOnHomeShowNoDialog) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this run draws: run under xvfb-run (./test does)";
  GameServer server;
  server.addAccount("idler@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Idle", "orc", "m"});
  Device device(server);
  const auto shots = screenshotFolder("");

  auto run =
      device.launch({"expect-visible Canvas/panelLoginOrRegister", "tap Canvas/panelLoginOrRegister/btnRegister",
                     "type Canvas/panelRegister/email1Register idler@example.com",
                     "type Canvas/panelRegister/email2Register idler@example.com", "tap Canvas/panelRegister/btnSubmit",
                     "expect-visible Canvas/panelVerificationCode",
                     "type-file Canvas/panelVerificationCode/verificationCode " + device.codeFile().string(),
                     "tap Canvas/panelVerificationCode/btnSubmit", "expect-scene Home", "expect-visible TimeOffline",
                     "expect-visible SchedulerOrchestrator", "wait 120", "expect-hidden Canvas/new-dialog",
                     "expect-scene Home", "screenshot " + (shots / "home-after-two-minutes.png").string()},
                    false, {{"GLOOMWARD_LOCATION_PERMISSION", "granted"}});
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();
  EXPECT_EQ(run.output.find("HttpError"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Connection Lost."), std::string::npos) << run.output;
  EXPECT_GE(server.requestCount("GET", "/chars/trophies/updated"), 3) << "the scheduler asked on and on";
}
