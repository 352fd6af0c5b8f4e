/*
 * Scripted logins are played against a test server to see how the game behaves when something goes
 * wrong: a bad address, a wrong code, maintenance or a refused location permission. Each test
 * starts a server, builds a device on it and hands the device a list of steps, which carry both
 * the player's actions and the checks on the screen. The exit code then judges the script, and
 * request counts, mailed codes, the log or the saved preferences show what the screen alone
 * cannot. The tests share only constants, so they can run in any order.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "LoginRoad.h"
#include "Screenshots.h"

using testsupport::GameServer;

namespace {

const std::string SHOTS = "login";

// With the permission granted beforehand the scripts can begin at the login panel. The two
// location tests at the end pass "ask" or "denied" instead.
const std::map<std::string, std::string> GRANTED{{"GLOOMWARD_LOCATION_PERMISSION", "granted"}};
const std::string INVALID = "Invalid e-mail address. Check that it is typed correctly.";
const std::string DIFFER = "The two addresses differ. Type the same address twice.";
const std::string MAINTENANCE = "The game is under maintenance. You will be logged in as soon as it is back.";

// Returns the whole file as text. If the file cannot be opened the result is empty, so a search
// for the e-mail in it finds nothing and the calling test fails.
std::string preferences(const Device& device) {
  std::ifstream in(device.configFolder() / "preferences.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores. A row that leaves the message out expects INVALID.
struct AddressCase {
  const char* name;
  std::vector<std::string> steps;
  std::string message = INVALID;
};

class InvalidAddress : public ::testing::TestWithParam<AddressCase> {};

}  // namespace

// The steps of the case go between two fixed parts: the wait for the first panel, and the check of
// the dialog's title and message followed by closing it.
TEST_P(InvalidAddress, showsTheDialogAndSendsNothing) {
  GameServer server;
  Device device(server);
  std::vector<std::string> script{"expect-visible Canvas/panelLoginOrRegister"};
  script.insert(script.end(), GetParam().steps.begin(), GetParam().steps.end());
  script.insert(script.end(), {"expect-text Canvas/new-dialog/dialog/title Email",
                               "expect-text Canvas/new-dialog/dialog/message " + GetParam().message,
                               "tap Canvas/new-dialog/dialog/btnGreen", "expect-hidden Canvas/new-dialog"});
  auto run = device.launch(script, true, GRANTED);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The dialog alone would not prove that the address was stopped in the client; a count of zero
  // does.
  EXPECT_EQ(server.requestCount("POST", "/auth/new_verification_code"), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, InvalidAddress,
                         ::testing::Values(AddressCase{"TwoDifferentAddresses",
                                                       {"tap Canvas/panelLoginOrRegister/btnRegister",
                                                        "type Canvas/panelRegister/email1Register hero@example.com",
                                                        "type Canvas/panelRegister/email2Register hero@example.org",
                                                        "tap Canvas/panelRegister/btnSubmit"},
                                                       DIFFER},
                                           AddressCase{"FiveCharacters",
                                                       {"tap Canvas/panelLoginOrRegister/btnLogin",
                                                        "type Canvas/panelLoginEmail/emailLogin a@b.c",
                                                        "tap Canvas/panelLoginEmail/btnSubmit"}},
                                           AddressCase{"StartsWithTheAtSign",
                                                       {"tap Canvas/panelLoginOrRegister/btnLogin",
                                                        "type Canvas/panelLoginEmail/emailLogin @example.com",
                                                        "tap Canvas/panelLoginEmail/btnSubmit"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoginErrors, aWrongCodeShowsTheDialogAndTheCodePanelStays) {
  GameServer server;
  Device device(server);
  auto run = device.launch(
      {"expect-visible Canvas/panelLoginOrRegister", "tap Canvas/panelLoginOrRegister/btnLogin",
       "type Canvas/panelLoginEmail/emailLogin hero@example.com", "tap Canvas/panelLoginEmail/btnSubmit",
       "expect-visible Canvas/panelVerificationCode", "type Canvas/panelVerificationCode/verificationCode 000000",
       "tap Canvas/panelVerificationCode/btnSubmit", "expect-text Canvas/new-dialog/dialog/title Error",
       "expect-text Canvas/new-dialog/dialog/message The verification code is invalid or has expired.",
       "tap Canvas/new-dialog/dialog/btnGreen", "expect-visible Canvas/panelVerificationCode"},
      true, GRANTED);
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

namespace {}  // namespace

// In a window, in real time, so that the new code's mail has arrived before it is typed.
TEST(LoginErrors, afterFiveWrongCodesTheCodePanelOffersANewCodeThatWorks) {
  GameServer server;
  Device device(server);
  // These steps end at the code panel, where each pass of the loop below begins.
  std::vector<std::string> script{
      "expect-visible Canvas/panelLoginOrRegister", "tap Canvas/panelLoginOrRegister/btnLogin",
      "type Canvas/panelLoginEmail/emailLogin hero@example.com", "tap Canvas/panelLoginEmail/btnSubmit",
      "expect-visible Canvas/panelVerificationCode"};
  // Passes 1 to 4 check that no new code is offered yet, type a wrong code and close the dialog.
  // Pass 5 puts a line starting with # in place of the first check and leaves its dialog open.
  for (int i = 1; i <= 5; ++i) {
    script.insert(script.end(),
                  {i < 5 ? "expect-hidden Canvas/panelVerificationCode/btnNewCode" : "# the last wrong try",
                   "type Canvas/panelVerificationCode/verificationCode 000001",
                   "tap Canvas/panelVerificationCode/btnSubmit", "expect-visible Canvas/new-dialog"});
    // The fifth dialog has to stay open, because the steps after the loop read its message before
    // they close it.
    if (i < 5)
      script.insert(script.end(), {"tap Canvas/new-dialog/dialog/btnGreen", "expect-hidden Canvas/new-dialog"});
  }
  // Only the path of the code file is known while the script is built. The code itself must be
  // read during the run, after the button has asked for it and the one-second wait has passed, or
  // the old code would be typed.
  script.insert(script.end(),
                {"expect-text Canvas/new-dialog/dialog/message Too many wrong codes: this code no longer works. Ask "
                 "for a new one.",
                 "tap Canvas/new-dialog/dialog/btnGreen", "expect-visible Canvas/panelVerificationCode/btnNewCode",
                 screenshotLine(SHOTS, "new-code-offered"), "tap Canvas/panelVerificationCode/btnNewCode",
                 screenshotLine(SHOTS, "new-code-asked"), "expect-hidden Canvas/panelVerificationCode/btnNewCode",
                 "wait 1", "type-file Canvas/panelVerificationCode/verificationCode " + device.codeFile().string(),
                 "tap Canvas/panelVerificationCode/btnSubmit", "expect-hidden Canvas/panelVerificationCode",
                 "expect-hidden Canvas/new-dialog"});
  auto run = device.launch(script, false, GRANTED);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // One request comes from submitting the address and one from the new-code button; the five wrong
  // tries add none.
  EXPECT_EQ(server.requestCount("POST", "/auth/new_verification_code"), 2);
  EXPECT_EQ(device.codes().size(), 2u);
  EXPECT_NE(preferences(device).find("hero@example.com"), std::string::npos)
      << "the new code did not log the player in";
}

TEST(LoginErrors, underMaintenanceTheCredentialsStayAndTheLoginIsSentAgain) {
  GameServer server({"--maintenance"});
  Device device(server);
  // The wait of 2.5 seconds leaves room for the login to be repeated once, but not twice, as the
  // count of exactly 2 below requires. The login panel must still be hidden afterwards.
  auto run = device.launch(
      {"expect-visible Canvas/panelLoginOrRegister", "tap Canvas/panelLoginOrRegister/btnRegister",
       "type Canvas/panelRegister/email1Register hero@example.com",
       "type Canvas/panelRegister/email2Register hero@example.com", "tap Canvas/panelRegister/btnSubmit",
       "type-file Canvas/panelVerificationCode/verificationCode " + device.codeFile().string(),
       "tap Canvas/panelVerificationCode/btnSubmit", "expect-log under maintenance",
       "expect-text Canvas/txtMaintenance " + MAINTENANCE, "wait 2.5", "expect-hidden Canvas/panelLoginOrRegister"},
      true, GRANTED);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(server.requestCount("POST", "/auth"), 2) << "the login is sent again once the first wait is over";
  EXPECT_NE(preferences(device).find("hero@example.com"), std::string::npos) << "the e-mail is still remembered";
}

// In a window, in real time: the player takes a while to answer the system prompt.
TEST(LoginErrors, theLocationDialogWaitsForTheSystemPromptAndFollowsOnlyARefusal) {
  GameServer server;
  Device device(server);
  // The two seconds without an answer are longer than the second after which the next test sees
  // the dialog, so a dialog that did not wait for the prompt would be caught here. Refusing brings
  // the dialog, its button brings the prompt back, and allowing leads to the login panel.
  auto run = device.launch(
      {"expect-visible SystemPrompt", "wait 2", "expect-hidden Canvas/new-dialog", "tap SystemPrompt/panel/btnDeny",
       "expect-text Canvas/new-dialog/dialog/title Location permission", "tap Canvas/new-dialog/dialog/btnGreen",
       "expect-visible SystemPrompt", "tap SystemPrompt/panel/btnAllow", "expect-visible Canvas/panelLoginOrRegister",
       "expect-hidden Canvas/new-dialog"},
      false, {{"GLOOMWARD_LOCATION_PERMISSION", "ask"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(LoginErrors, aDeniedPermissionShowsTheDialogAfterASecondAndItsButtonAsksAgain) {
  GameServer server;
  Device device(server);
  // The two waits enclose the one-second delay: nothing is shown after 0.5 seconds, and the dialog
  // is there after 0.5 + 0.6 = 1.1. After the button, 1.2 seconds are again enough for the dialog
  // to return.
  auto run = device.launch(
      {"expect-log >>> Waiting for user to allow or deny.", "wait 0.5", "expect-hidden Canvas/new-dialog", "wait 0.6",
       "expect-text Canvas/new-dialog/dialog/title Location permission",
       "expect-text Canvas/new-dialog/dialog/message Gloomward needs your location permission to continue.",
       "tap Canvas/new-dialog/dialog/btnGreen", "expect-log >>> Okay Click.", "wait 1.2",
       "expect-visible Canvas/new-dialog", "expect-hidden Canvas/panelLoginOrRegister"},
      true, {{"GLOOMWARD_LOCATION_PERMISSION", "denied"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::size_t asks = 0;
  // Counts the occurrences in the log. Stepping one character past each match keeps the search
  // from finding it again: after a match at 40 it goes on from 41.
  for (std::size_t at = 0; (at = run.output.find(">>> RequestPermission.", at)) != std::string::npos; ++at) ++asks;
  EXPECT_EQ(asks, 2u) << "asked at start and again after the button";
  // Neither count can be negative, so a sum of zero means that both are zero.
  EXPECT_EQ(server.requestCount("POST", "/auth/new_verification_code") + server.requestCount("POST", "/auth"), 0);
}
