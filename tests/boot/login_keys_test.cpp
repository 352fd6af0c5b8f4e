// The keyboard on the login panels and the panels above them, through the input road the
// window's keys take: Enter submits the form, the code field takes digits only, Escape closes
// the topmost panel that has a way to close and nothing beneath a panel without one.

#include <gtest/gtest.h>
#include <string>

#include "SplashWorld.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "ui/DialogUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"

using namespace gloomward;
using engine::Key;
using Texts = MultilanguageRepository;

namespace {

// Opens the splash screen and lets it settle for three frames. Its helpers address objects by
// their path on the canvas and run a frame after each input, so a test can check the result at
// once.
struct KeysWorld : SplashWorld {
  KeysWorld() {
    openSplash();
    frames(3);
  }
  void tapPath(const std::string& path) {
    engine::GameObject* object = onCanvas(path);
    // Stops this helper before the null object is used; the calling test goes on.
    ASSERT_NE(object, nullptr) << path;
    tap(*object);
  }
  void typeInto(const std::string& path, const std::string& text) {
    // The tap gives the field the focus, since text goes to the input as a whole and not to a
    // named field.
    tapPath(path);
    engine.input().text(text);
    frames();
  }
  void press(Key key) {
    engine.input().key(key);
    frames();
  }
  // Gives the text only while the message is visible in the whole hierarchy; a missing or hidden
  // dialog gives an empty string.
  std::string dialogMessage() {
    engine::GameObject* message = onCanvas("new-dialog/dialog/message");
    return message && message->activeInHierarchy() ? message->getComponent<engine::Label>()->text : "";
  }
};

}  // namespace

TEST(LoginKeys, enterSubmitsTheAddressOfTheLoginPanel) {
  KeysWorld w;
  w.tapPath("panelLoginOrRegister/btnLogin");
  // An address that has the general shape but is still refused, so the dialog proves that Enter
  // reached the form's check without any login being started.
  w.typeInto("panelLoginEmail/emailLogin", "a@b.c");
  w.press(Key::Enter);
  EXPECT_EQ(w.dialogMessage(), Texts::GetValue("invalid_email")) << "Enter did not submit the address";
}

TEST(LoginKeys, enterInEitherRegisterFieldSubmitsAndTwoAddressesThatDifferAreSaidToDiffer) {
  for (const char* field : {"panelRegister/email1Register", "panelRegister/email2Register"}) {
    SCOPED_TRACE(field);
    // A new world for each field, so the dialog left by the first round cannot satisfy the second.
    KeysWorld w;
    w.tapPath("panelLoginOrRegister/btnRegister");
    w.typeInto("panelRegister/email1Register", "hero@example.com");
    w.typeInto("panelRegister/email2Register", "hero@example.org");
    // Puts the focus back on the field under test; after the typing it would be on the second
    // field both times.
    w.tapPath(field);
    w.press(Key::Enter);
    EXPECT_EQ(w.dialogMessage(), Texts::GetValue("emails_differ"));
  }
}

TEST(LoginKeys, theCodeFieldKeepsOnlyDigits) {
  KeysWorld w;
  // Shown directly instead of by way of a login, because only the field's filter matters here.
  w.onCanvas("panelVerificationCode")->setActive(true);
  w.frames();
  // Letters, a space and a dash are mixed in, and dropping them leaves 123456. A filter that
  // refused the whole text at the first wrong character would leave less.
  w.typeInto("panelVerificationCode/verificationCode", "1a2 3-4b5x6");
  EXPECT_EQ(w.onCanvas("panelVerificationCode/verificationCode")->getComponent<engine::InputField>()->text, "123456");
}

TEST(LoginKeys, escapeOnALoginPanelGoesBackToTheChoice) {
  KeysWorld w;
  w.tapPath("panelLoginOrRegister/btnRegister");
  // Leaves the focus in a text field, so Escape is tested while the field could take the key for
  // itself.
  w.typeInto("panelRegister/email1Register", "hero@example.com");
  w.press(Key::Escape);
  EXPECT_FALSE(w.shown("panelRegister"));
  EXPECT_TRUE(w.shown("panelLoginOrRegister"));
}

TEST(LoginKeys, escapeClosesTheTopmostPanelOnly) {
  KeysWorld w;
  PanelUtil::ShowPanelSettings();
  w.frames();
  ASSERT_TRUE(w.shown("settings"));
  w.press(Key::Escape);
  // Asks for the object itself: closing must remove the settings from the canvas, not merely hide
  // them.
  EXPECT_FALSE(w.onCanvas("settings")) << "Escape left the settings open";
  EXPECT_TRUE(w.shown("panelLoginOrRegister")) << "Escape reached the login panel below the settings";
}

TEST(LoginKeys, escapeUnderADialogWithoutACancelButtonClosesNothing) {
  KeysWorld w;
  PanelUtil::ShowPanelSettings();
  // Opened after the settings, so the dialog lies on top and is the first to meet Escape.
  DialogUtil::Ok("title", "message");
  w.frames();
  w.press(Key::Escape);
  EXPECT_TRUE(w.shown("new-dialog")) << "an Okay dialog is answered with its button";
  EXPECT_TRUE(w.shown("settings")) << "Escape reached the settings beneath the dialog";
}

TEST(LoginKeys, escapeClosesADialogWhoseRedButtonCloses) {
  KeysWorld w;
  // The same key as in the test above, but this dialog has a cancel button, and that gives Escape
  // something to do.
  DialogUtil::ShowYesCancelDialog("title", "message", [] {});
  w.frames();
  w.press(Key::Escape);
  EXPECT_FALSE(w.shown("new-dialog"));
}
