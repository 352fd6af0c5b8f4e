/*
 * Builds the login widgets of the splash screen and hands them to GloomwardAuth, which the buttons
 * call back. Each panel and the maintenance notice start hidden and share one spot on the canvas,
 * so only one is meant to show at a time. The handlers keep a plain pointer to auth, so auth has
 * to live as long as the widgets do.
 */
#include "scenes/splash/LoginPanels.h"

#include <string>

#include "boot/GloomwardAuth.h"
#include "engine/ui/Widgets.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

// Panels sit in the lower half, under the title.
GameObject& addLoginPanel(GameObject& canvas, const char* name, float height, const char* titleKey) {
  // The caller picks the height to fit its rows: title at the top, fields from 120 or 140 down,
  // and the last 150 units for the foot buttons.
  GameObject& panel = Theme::addPanel(canvas, name, {920, height});
  panel.rect() = RectTransform::at({0.5f, 0.72f}, {920, height});
  // A null key leaves the panel without a title.
  if (titleKey) {
    auto& title =
        Theme::addLabel(panel, "title", RectTransform::band(30, 80, 40), Texts::GetValue(titleKey), 50, Theme::TITLE);
    title.style.bold = true;
  }
  panel.setActive(false);
  return panel;
}

// Makes a text field 110 units high, with its upper edge at `top`. In the login panel, 450 high,
// it covers 140 to 250, and the foot buttons begin at 450 - 150 = 300. Callers may change the
// returned field, as the verification code does.
engine::InputField& addEmailField(GameObject& panel, const char* name, float top, const char* hintKey) {
  GameObject& object = panel.addChild(name);
  object.rect() = RectTransform::band(top, 110, 60);
  auto& field = object.addComponent<engine::InputField>();
  field.placeholder = Texts::GetValue(hintKey);
  field.style.size = 44;
  field.maxLength = 254;
  return field;
}

// A submit and a cancel button side by side at the panel's foot.
void addFootButtons(GameObject& panel, const char* submitKey, std::function<void()> submit,
                    std::function<void()> cancel) {
  // Anchored to the right half of the bottom edge, from 150 to 40 units above it. Starting 20
  // right of the middle, while Cancel ends 20 left of it, it leaves a gap of 40.
  Theme::addButton(panel, "btnSubmit", RectTransform{{0.5f, 1}, {1, 1}, {20, -150}, {-60, -40}},
                   Texts::GetValue(submitKey), Theme::BUTTON_GREEN)
      .addListener(std::move(submit));
  auto& cancelButton = Theme::addButton(panel, "btnCancel", RectTransform{{0, 1}, {0.5f, 1}, {60, -150}, {-20, -40}},
                                        Texts::GetValue("Cancel"), Theme::BUTTON_RED);
  cancelButton.cancel = true;
  cancelButton.addListener(std::move(cancel));
}

}  // namespace

void buildLoginPanels(GameObject& canvas, GloomwardAuth& auth) {
  GloomwardAuth* a = &auth;

  // Holds just two buttons, so it is a bare object without the frame and title of addLoginPanel().
  GameObject& choose = canvas.addChild("panelLoginOrRegister");
  choose.rect() = RectTransform::at({0.5f, 0.72f}, {760, 330});
  Theme::addButton(choose, "btnLogin", RectTransform::band(0, 140), Texts::GetValue("login_button"),
                   Theme::BUTTON_GREEN)
      .addListener([a] { a->BtnLoginClick(); });
  Theme::addButton(choose, "btnRegister", RectTransform::band(180, 140), Texts::GetValue("register_button"))
      .addListener([a] { a->BtnRegisterClick(); });
  choose.setActive(false);
  auth.panelLoginOrRegister = &choose;

  GameObject& login = addLoginPanel(canvas, "panelLoginEmail", 450, "login_title");
  auth.emailLogin = &addEmailField(login, "emailLogin", 140, "email_hint");
  // Submitting from the field runs the same handler as the button, so both ways in behave alike.
  auth.emailLogin.get()->onSubmit = [a](const std::string&) { a->BtnSubmitLogin(); };
  addFootButtons(
      login, "send_code", [a] { a->BtnSubmitLogin(); }, [a] { a->BtnCancel(); });
  auth.panelLoginEmail = &login;

  GameObject& reg = addLoginPanel(canvas, "panelRegister", 580, "register_title");
  auth.email1Register = &addEmailField(reg, "email1Register", 140, "email_hint");
  auth.email2Register = &addEmailField(reg, "email2Register", 270, "email_repeat_hint");
  // Either address field may submit the form; BtnRegister() is reached in both cases.
  for (engine::InputField* field : {auth.email1Register.get(), auth.email2Register.get()})
    field->onSubmit = [a](const std::string&) { a->BtnRegister(); };
  addFootButtons(
      reg, "send_code", [a] { a->BtnRegister(); }, [a] { a->BtnCancel(); });
  auth.panelRegister = &reg;

  GameObject& code = addLoginPanel(canvas, "panelVerificationCode", 700, "code_title");
  // Starts empty; auth gets the label so that its text can be set later.
  auto& message = Theme::addLabel(code, "verificationMessage", RectTransform::band(120, 120, 50), "", 38, Theme::TEXT);
  auth.verificationMessage = &message;
  auto& field = addEmailField(code, "verificationCode", 260, "code_hint");
  // Replaces the limit that addEmailField() set for addresses, so these lines must follow that
  // call.
  field.maxLength = 6;
  field.digitsOnly = true;
  field.style.horizontal = engine::Align::Center;
  field.style.size = 60;
  field.onSubmit = [a](const std::string&) { a->BtnSubmitVerificationCode(); };
  auth.verificationCode = &field;
  // Offered once the server stopped taking the code (too many wrong tries).
  auto& newCode = Theme::addButton(code, "btnNewCode", RectTransform::band(400, 110, 60), Texts::GetValue("new_code"));
  newCode.addListener([a] { a->BtnNewCode(); });
  // Its room, 400 to 510, stays free while it is hidden: the foot buttons start at 700 - 150 =
  // 550, so nothing moves when it appears.
  newCode.gameObject().setActive(false);
  auth.btnNewCode = &newCode;
  addFootButtons(
      code, "confirm", [a] { a->BtnSubmitVerificationCode(); }, [a] { a->BtnCancel(); });
  auth.panelVerificationCode = &code;

  auto& maintenance =
      Theme::addLabel(canvas, "txtMaintenance", RectTransform::at({0.5f, 0.72f}, {920, 200}), "", 44, Theme::TEXT);
  maintenance.gameObject().setActive(false);
  auth.maintenanceMessage = &maintenance;
}

}  // namespace gloomward
