/*
 * Tests the game's dialogs on a running engine: a test opens one through DialogUtil, works its
 * buttons and checks what is left, such as open dialogs, the top scene, the locks in LockUtil and
 * the pages opened. tap looks an object up by path in the topmost scene but presses at a screen
 * position, so whatever covers that point receives the press. The locks are static and outlive a
 * test; UiWorld::SetUp clears them before the next one.
 */
#include "UiWorld.h"
#include "engine/ui/Label.h"
#include "ui/DialogEvents.h"
#include "ui/DialogUtil.h"
#include "ui/LockUtil.h"
#include "ui/Settings.h"

using gloomward::DialogEvents;
using gloomward::DialogUtil;
using gloomward::LockUtil;

namespace {

constexpr const char* GREEN = "Canvas/new-dialog/dialog/btnGreen";
constexpr const char* RED = "Canvas/new-dialog/dialog/btnRed";

class Dialogs : public UiWorld {
 protected:
  // Answers a marker with the path instead of following a null pointer, so a missing label shows
  // up in the failed comparison.
  std::string text(const std::string& path) {
    engine::GameObject* object = find(path);
    auto* label = object ? object->getComponent<engine::Label>() : nullptr;
    return label ? label->text : "<no label at " + path + ">";
  }
};

TEST_F(Dialogs, aNoGoldDialogWaitsForAnOpenDialogButAnErrorDialogDoesNot) {
  ASSERT_NE(DialogUtil::ShowNoEnergyDialog(), nullptr);
  // Null tells the caller that no dialog was opened.
  EXPECT_EQ(DialogUtil::ShowNoGoldDialog(), nullptr);
  EXPECT_EQ(dialogsOpen(), 1);

  ASSERT_NE(DialogUtil::ShowErrorDialog("Error", "Server down"), nullptr);
  EXPECT_EQ(dialogsOpen(), 2);
}

TEST_F(Dialogs, aClosedDialogNoLongerCountsAsOpen) {
  DialogUtil::ShowNoGoldDialog();
  EXPECT_EQ(text("Canvas/new-dialog/dialog/title"), "Not Enough Gold");
  tap(GREEN);
  EXPECT_EQ(dialogsOpen(), 0);
  EXPECT_NE(DialogUtil::ShowNoGoldDialog(), nullptr);
}

TEST_F(Dialogs, aShownDialogHoldsBothLocksAndClosingOnTheBaseSceneReleasesThem) {
  DialogUtil::ShowNoKeysDialog();
  EXPECT_TRUE(LockUtil::locked);
  EXPECT_FALSE(LockUtil::IsMapNotLocked());

  tap(GREEN);
  EXPECT_FALSE(LockUtil::locked);
  EXPECT_TRUE(LockUtil::IsMapNotLocked());
}

TEST_F(Dialogs, closingWhileAScreenIsOpenOnTopOfTheMapKeepsTheMapLocked) {
  // Inventory becomes the topmost scene, so GREEN is looked up there, and closing must clear
  // locked but leave the map lock set.
  load("Inventory", engine::LoadMode::Additive);
  LockUtil::LockMap();  // the screen's own lock
  DialogUtil::ShowNoGemsDialog();
  tap(GREEN);
  EXPECT_EQ(dialogsOpen(), 0);
  EXPECT_FALSE(LockUtil::locked);
  EXPECT_FALSE(LockUtil::IsMapNotLocked());
}

// The release page is a setting; the environment's value wins over the build's.
class ReleasePage : public Dialogs {
 protected:
  // The environment belongs to the whole process; clearing it in the destructor keeps the address
  // from later tests, even when an assertion ends this one early.
  ~ReleasePage() override { unsetenv("GLOOMWARD_RELEASE_PAGE_URL"); }
};

TEST_F(ReleasePage, theUpdateButtonOpensTheReleasePageAndTheWindowStays) {
  const std::string page = "https://example.org/gloomward/releases";
  setenv("GLOOMWARD_RELEASE_PAGE_URL", page.c_str(), 1);
  DialogUtil::ShowNewVersionAvailable(false);
  EXPECT_EQ(text("Canvas/new-dialog/dialog/message"), gloomward::MultilanguageRepository::GetValue("new_version"));
  tap(GREEN);
  // Had the first tap closed the dialog, this one would find no button and the page would be
  // listed once.
  tap(GREEN);
  EXPECT_EQ(openedPages, (std::vector<std::string>{page, page}));
  EXPECT_EQ(dialogsOpen(), 1);
  EXPECT_EQ(topScene(), "Home");
}

TEST_F(ReleasePage, withoutOneTheUpdateButtonSaysSoOverTheDialogAndInTheLog) {
  unsetenv("GLOOMWARD_RELEASE_PAGE_URL");
  // With the variable gone, a value can only come from the build, and the case without a page
  // cannot be set up.
  if (!gloomward::Settings::ReleasePage().empty()) GTEST_SKIP() << "this build sets a release page";
  DialogUtil::ShowNewVersionAvailable(false);
  tap(GREEN);
  EXPECT_TRUE(openedPages.empty());
  ASSERT_EQ(dialogsOpen(), 2);
  // Both dialogs have the same path, so find cannot tell them apart; the last one tagged is taken
  // as the newer.
  auto* onTop = engine.findGameObjectsWithTag(DialogEvents::TAG).back()->getComponent<DialogEvents>();
  ASSERT_TRUE(onTop && onTop->title && onTop->message);
  EXPECT_EQ(onTop->title->text, gloomward::MultilanguageRepository::GetValue("no_release_page_title"));
  EXPECT_EQ(onTop->message->text, gloomward::MultilanguageRepository::GetValue("no_release_page"));
  bool named = false;
  for (const auto& line : lines) named = named || line.find("GLOOMWARD_RELEASE_PAGE_URL") != std::string::npos;
  EXPECT_TRUE(named) << "the log says what to set";

  tap(GREEN);
  EXPECT_EQ(dialogsOpen(), 1) << "its Okay closes it, and the update dialog stays";
  EXPECT_EQ(topScene(), "Home");
}

TEST_F(Dialogs, theUpdateButtonOnAnIPhoneReturnsToTheSplash) {
  DialogUtil::ShowNewVersionAvailable(true);
  EXPECT_EQ(text("Canvas/new-dialog/dialog/message"), gloomward::MultilanguageRepository::GetValue("new_version_ios"));
  tap(GREEN);
  EXPECT_TRUE(openedPages.empty());
  EXPECT_EQ(topScene(), "Splash");
  EXPECT_FALSE(LockUtil::locked);
}

TEST_F(Dialogs, theRedButtonClosesAWindowThatHasNoRedAction) {
  DialogEvents* dialog = DialogUtil::CreateDialogOnTop();
  ASSERT_NE(dialog, nullptr);
  dialog->SetText("Title", "Message").SetCloseButtonRed("Close");
  frames();
  // No green button was set up, so it must be hidden rather than shown without a use.
  EXPECT_FALSE(find(GREEN)->activeSelf());
  tap(RED);
  EXPECT_EQ(dialogsOpen(), 0);
}

TEST_F(Dialogs, aGreenButtonWithoutActionLeavesTheWindowOpen) {
  DialogEvents* dialog = DialogUtil::CreateDialogOnTop();
  ASSERT_NE(dialog, nullptr);
  dialog->SetText("Title", "Message").SetButtonGreen("Nothing", {});
  tap(GREEN);
  tap(GREEN);
  EXPECT_EQ(dialogsOpen(), 1);
}

TEST_F(Dialogs, theBackdropStopsTapsOnWhatLiesBelow) {
  DialogUtil::Ok("Title", "Message");
  // Aims at the button under the dialog; the same tap counts once the dialog is gone.
  tap("Canvas/btnBelow");
  EXPECT_EQ(tapsBelow, 0);
  EXPECT_EQ(dialogsOpen(), 1);

  tap(GREEN);
  tap("Canvas/btnBelow");
  EXPECT_EQ(tapsBelow, 1);
}

TEST_F(Dialogs, okayRunsItsActionThenCloses) {
  int okays = 0;
  DialogUtil::Ok("Title", "Message", [&] { ++okays; });
  tap(GREEN);
  EXPECT_EQ(okays, 1);
  EXPECT_EQ(dialogsOpen(), 0);
}

TEST_F(Dialogs, yesKeepsTheWaitingPanelItsCallbackShows) {
  int yes = 0;
  DialogUtil::ShowYesCancelDialog(
      "Sell", "Sell the sword?",
      [&] {
        ++yes;
        LockUtil::LockWithPanel();  // the request the answer starts
      },
      900);
  // Lays the dialog out, so that its rectangle has the asked height of 900.
  frames();
  EXPECT_EQ(find("Canvas/new-dialog/dialog")->worldRect().h, 900);
  EXPECT_EQ(text("Canvas/new-dialog/dialog/btnGreen/Text"), "Yes");
  EXPECT_EQ(text("Canvas/new-dialog/dialog/btnRed/Text"), "Cancel");

  tap(GREEN);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(dialogsOpen(), 0);
  // Closing a dialog on the base scene normally releases this lock; here it must survive, because
  // the callback took it for the request.
  EXPECT_TRUE(LockUtil::locked);
  ASSERT_TRUE(LockUtil::panel);
  tap("Canvas/btnBelow");
  EXPECT_EQ(tapsBelow, 0);
}

TEST_F(Dialogs, cancelClosesWithoutTheCallback) {
  int yes = 0;
  DialogUtil::ShowYesCancelDialog("Sell", "Sell the sword?", [&] { ++yes; });
  tap(RED);
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(dialogsOpen(), 0);
}

TEST_F(Dialogs, anErrorDialogAppearsOverTheWaitingPanelAndItsButtonReturnsToTheSplash) {
  LockUtil::LockWithPanel();
  DialogUtil::ShowErrorDialog("Error", "The server failed");
  // The press can reach the button only if the dialog lies above the panel.
  tap(GREEN);
  EXPECT_EQ(topScene(), "Splash");
  EXPECT_FALSE(LockUtil::locked);
  EXPECT_FALSE(LockUtil::panel);
}

TEST_F(Dialogs, theLoginErrorLogsOutBeforeReturningToTheSplash) {
  std::vector<std::string> steps;
  // Reading the scene inside the action proves the order: had the scene changed first, the step
  // would read "logout in Splash".
  DialogUtil::setLogoutAction([&] { steps.push_back("logout in " + topScene()); });
  DialogUtil::ShowErrorLoginDialog("Error", "Account blocked");
  tap(GREEN);
  EXPECT_EQ(steps, std::vector<std::string>{"logout in Home"});
  EXPECT_EQ(topScene(), "Splash");
}

TEST_F(Dialogs, formattedMessagesCarryTheirValue) {
  DialogUtil::ShowLevelNeed(12);
  EXPECT_EQ(text("Canvas/new-dialog/dialog/message"), gloomward::MultilanguageRepository::GetValue("lvl_needed", 12));
  // The comparison above would also pass if both sides had lost the number.
  EXPECT_NE(text("Canvas/new-dialog/dialog/message").find("12"), std::string::npos);
}

TEST_F(Dialogs, negotiationDialogsAreForcedAndRunTheirSuccess) {
  DialogUtil::ShowNoTicketsDialog();
  int sent = 0;
  ASSERT_NE(DialogUtil::DialogSendNegotiation("Morgana", [&] { ++sent; }), nullptr);
  EXPECT_EQ(dialogsOpen(), 2);
  // The tickets dialog has the same path and is still open, so the new one is taken as the
  // canvas's last child.
  engine::GameObject* confirmation = find("Canvas")->children().back().get();
  frames();
  EXPECT_NE(confirmation->find("dialog/message")->getComponent<engine::Label>()->text.find("Morgana"),
            std::string::npos);
  EXPECT_EQ(confirmation->find("dialog")->worldRect().h, DialogUtil::NEGOTIATION_HEIGHT);
  // Works this very button directly, whichever dialog lies on top.
  confirmation->find("dialog/btnGreen")->getComponent<engine::Button>()->press();
  EXPECT_EQ(sent, 1);
}

}  // namespace
