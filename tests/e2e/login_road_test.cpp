/*
 * One device is launched four times against one server: to register, to log in silently, to log
 * out, and to see that it stays logged out. Every launch starts from what the one before left on
 * the device, so their order cannot change. The server's request counts run on through the whole
 * test, and each expected number includes the earlier launches. A launch that fails ends the test,
 * since the later ones would start from a state that was never reached. At the end the logs of all
 * four launches and of the server are searched for secrets.
 */
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "LoginRoad.h"
#include "Screenshots.h"

using testsupport::GameServer;

namespace {

// An empty part is found in every text, so an empty code would make the log checks at the end fail
// rather than pass unnoticed.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// First launch: the location prompt, registering, the mailed code, the silent login, "Home".
// Second launch: "Home" at once. Logout: the login panels again, credentials forgotten.
TEST(LoginRoad, registersRemembersTheDeviceAndLogsOut) {
  // Both variables are checked before the server starts, so a run without its wrapper stops at
  // once and says how to run it.
  ASSERT_NE(std::getenv("GLOOMWARD_TEST_KEYRING"), nullptr) << "run inside tests/platform/with-keyring.sh";
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the first launch draws: run under xvfb-run (./test does)";
  GameServer server;
  // The account has a character already: an account without one goes on to character
  // creation instead of "Home".
  server.addAccount("hero@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Aria", "elf", "f"});
  Device device(server);
  auto shots = screenshotFolder("");

  // No permission is set in the environment, so the script itself has to answer the prompt. That
  // lets the second launch show that the answer was kept.
  auto first = device.launch({"expect-visible SystemPrompt/panel/btnAllow",
                              "tap SystemPrompt/panel/btnAllow",
                              "expect-log >>> IsLocationEnabled: True",
                              "expect-visible Canvas/panelLoginOrRegister",
                              "wait 0.2",
                              "screenshot " + (shots / "login-or-register.png").string(),
                              "tap Canvas/panelLoginOrRegister/btnRegister",
                              "expect-visible Canvas/panelRegister",
                              "type Canvas/panelRegister/email1Register hero@example.com",
                              "type Canvas/panelRegister/email2Register hero@example.com",
                              "tap Canvas/panelRegister/btnSubmit",
                              "expect-visible Canvas/panelVerificationCode",
                              "expect-text Canvas/panelVerificationCode/verificationMessage A verification code has "
                              "been sent to: hero@example.com",
                              "screenshot " + (shots / "verification-code.png").string(),
                              "type-file Canvas/panelVerificationCode/verificationCode " + device.codeFile().string(),
                              "tap Canvas/panelVerificationCode/btnSubmit",
                              "expect-scene Home",
                              "wait 0.3",
                              "screenshot " + (shots / "home.png").string(),
                              "tap Canvas/topBar/charInfo/btnDetails",
                              "expect-visible Canvas/char-details/panel/details",
                              "wait 0.2",
                              "screenshot " + (shots / "char-details.png").string(),
                              "tap Canvas/char-details/panel/btnClose",
                              "expect-hidden Canvas/char-details",
                              "tap Canvas/menu/btnSkills",
                              "expect-scene Skills",
                              "wait 0.2",
                              "screenshot " + (shots / "screen-on-top.png").string(),
                              "tap Canvas/header/btnClose",
                              "expect-hidden Canvas/tabs",
                              "expect-scene Home"},
                             false, {}, true);
  ASSERT_EQ(first.exitCode, 0) << first.output << server.output();
  EXPECT_TRUE(has(first.output, "Scene loaded: Home (single)"));
  EXPECT_EQ(server.requestCount("POST", "/auth/new_verification_code"), 1);
  EXPECT_EQ(server.requestCount("POST", "/auth/validate_verification_code"), 1);
  // The count is for this exact path: the two requests above also begin with /auth, and would make
  // it 3 if they were included.
  EXPECT_EQ(server.requestCount("POST", "/auth"), 1);

  // The login panel is checked both before Home appears and after it, as a silent login must not
  // show it at either moment.
  auto second = device.launch(
      {"expect-hidden Canvas/panelLoginOrRegister", "expect-scene Home", "expect-hidden Canvas/panelLoginOrRegister",
       "expect-hidden Canvas/panelLoadingScreen", "expect-hidden Canvas/lock", "tap Canvas/sideMenu/btnFriends",
       "expect-visible Canvas/friends/panel", "tap Canvas/friends/panel/btnClose", "expect-hidden Canvas/friends"},
      true, {}, true);
  ASSERT_EQ(second.exitCode, 0) << second.output << server.output();
  EXPECT_FALSE(has(second.output, ">>> RequestPermission.")) << "the answer to the prompt is remembered";
  EXPECT_EQ(server.requestCount("POST", "/auth/new_verification_code"), 1) << "no new code: the login was silent";
  // One login from the first launch and one from this one.
  EXPECT_EQ(server.requestCount("POST", "/auth"), 2);

  // This launch also begins with a silent login, which is the third request to /auth. Logging out
  // has to lead back to the splash scene and its login panel.
  auto logout = device.launch(
      {"expect-scene Home", "expect-hidden Canvas/panelLoadingScreen", "expect-hidden Canvas/lock",
       "tap Canvas/sideMenu/btnConfig", "expect-visible Canvas/settings/panel", "tap Canvas/settings/panel/btnLogout",
       "expect-scene Splash", "expect-visible Canvas/panelLoginOrRegister", "expect-log Clear Token"},
      true, {}, true);
  ASSERT_EQ(logout.exitCode, 0) << logout.output << server.output();

  // The panel is checked again after 30 frames, so that a login starting a little late would still
  // be noticed.
  auto afterLogout = device.launch(
      {"expect-visible Canvas/panelLoginOrRegister", "frames 30", "expect-visible Canvas/panelLoginOrRegister"}, true,
      {}, true);
  ASSERT_EQ(afterLogout.exitCode, 0) << afterLogout.output;
  // The three are the logins of the first, second and logout launches; this last launch adds none.
  EXPECT_EQ(server.requestCount("POST", "/auth"), 3) << "after logout nothing logs in until the player does";

  // Neither the token, the device password nor the code is in any log.
  ASSERT_EQ(device.codes().size(), 1u);
  // The test holds no copy of the token or the device password, so those are looked for by their
  // appearance, while the code is compared by its value. Reading codes()[0] relies on the size
  // check just above.
  for (const std::string* log : {&first.output, &second.output, &logout.output, &afterLogout.output}) {
    std::string found;
    EXPECT_FALSE(looksLikeASecret(*log, &found)) << "client log holds " << found;
    EXPECT_FALSE(has(*log, device.codes()[0]));
  }
  // Taken after the last launch, so that it covers the requests of all four.
  std::string serverLog = server.output();
  std::string found;
  EXPECT_FALSE(looksLikeASecret(serverLog, &found)) << "server log holds " << found;
  EXPECT_FALSE(has(serverLog, device.codes()[0]));
}
