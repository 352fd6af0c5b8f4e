/*
 * Takes the player from the splash screen to a login token: location permission first, then a
 * login with the stored e-mail and password, or the entry panels when no e-mail is stored. A
 * verification code the server accepts yields a password, which is saved before control returns to
 * Start, so a new registration and a remembered login share the path through Auth. A failed login
 * is retried, erased or reported by HandleAuthError. Server answers can arrive after this screen
 * is gone, so the callbacks hold a Ref and test it before touching the screen.
 */
#include "boot/GloomwardAuth.h"

#include <algorithm>

#include "boot/GameStartService.h"
#include "boot/LocationPermission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "map/RespawOrchestrator.h"
#include "net/GameResponse.h"
#include "net/WsUtil.h"
#include "platform/CredentialStore.h"
#include "platform/PreferenceStore.h"
#include "repository/AuthRepository.h"
#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"
#include "ui/DialogUtil.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {
namespace {

void show(const engine::Ref<engine::GameObject>& panel, bool visible) {
  if (engine::GameObject* p = panel.get()) p->setActive(visible);
}

void clear(const engine::Ref<engine::InputField>& field) {
  if (engine::InputField* f = field.get()) f->setText("");
}

// A missing field reads as empty text, which IsEmailValid then refuses for the address fields.
std::string textOf(const engine::Ref<engine::InputField>& field) {
  engine::InputField* f = field.get();
  return f ? f->text : std::string{};
}

// The server's answers that say the remembered login cannot work: 401 for a wrong e-mail or
// password (or an account not verified yet), 400 for a login without one of them. Any other
// refusal passes, so the login is kept.
bool credentialsRefused(const GameResponse& response) {
  return response.responseCode == 401 || response.responseCode == 400;
}

}  // namespace

void GloomwardAuth::start() { Start(); }

void GloomwardAuth::Start() {
  HideAllPanels();
  if (LocationPermission* check = permission.get()) check->RequestLocation([this] { StartGloomwardAuth(); });
}

void GloomwardAuth::StartGloomwardAuth() {
  std::string email = GetUserEmail();
  // The e-mail alone decides whether a login is remembered. A missing password goes out as "", and
  // a 401 or 400 in reply erases the stored e-mail too.
  if (email.empty()) {
    show(panelLoginOrRegister, true);
    return;
  }
  Auth(email, GetUserPassword());
}

void GloomwardAuth::Auth(const std::string& email, const std::string& password) {
  LockUtil::LockWithPanel();
  engine::Ref<GloomwardAuth> self(this);
  AuthRepository::Auth(
      email, password,
      [self](const AuthResponse& answer) {
        // The token is stored before the screen is tested, so it is kept even if the screen is
        // gone, and it is in place when StartGame begins.
        WsUtil::SetToken(answer.jwt);
        GloomwardAuth* auth = self.get();
        if (!auth) return;
        auth->ShowMaintenance(false);
        // The waiting panel stays until the home scene opens.
        GameStartService::Make(*auth)->StartGame();
      },
      [self](const GameResponse& response) {
        if (GloomwardAuth* auth = self.get()) auth->HandleAuthError(response);
      });
}

void GloomwardAuth::HandleAuthError(const GameResponse& response) {
  // Maintenance is recognised by its text, not its code, and must be tested first: a 400 or 401
  // carrying this text would otherwise erase a working login.
  if (response.text.find("under maintenance") != std::string::npos) {
    LockUtil::Unlock();
    WaitOutMaintenance();
    return;
  }
  // Another kind of refusal ends the row, so the next maintenance wait starts from 2 seconds
  // again.
  maintenanceRefusals_ = 0;
  ShowMaintenance(false);
  if (credentialsRefused(response)) {
    // The login must be erased before Start, which reads it back from the stores; left there, the
    // same refused login would be sent over and over.
    ClearEmailAndPassword();
    LockUtil::Unlock();
    Start();
    return;
  }
  // A passing refusal (a server fault, too many requests) ends as any failed request: the
  // server's text, and back to "Splash", which logs in again with the login kept.
  DialogUtil::ShowErrorDialog(MultilanguageRepository::GetValue("error"), response.text);
}

void GloomwardAuth::WaitOutMaintenance() {
  const double wait = MaintenanceWait(++maintenanceRefusals_);
  engine::Log::info("The server is under maintenance; the login is sent again in " + std::to_string(int(wait)) + " s.");
  ShowMaintenance(true);
  startRoutine(AuthAgainAfter(wait));
}

// The wait doubles once per refusal after the first: 1 gives 2 s, 2 gives 4 s, 5 gives 32 s, and 6
// reaches 64 s, which is cut to 60. The loop stops once the limit is passed, so a large count
// cannot make the value overflow.
double GloomwardAuth::MaintenanceWait(int refusals) {
  double wait = MAINTENANCE_FIRST_WAIT;
  for (int i = 1; i < refusals && wait < MAINTENANCE_LONGEST_WAIT; ++i) wait *= 2;
  return std::min(wait, MAINTENANCE_LONGEST_WAIT);
}

// Goes back through Start instead of resending the old strings, so the permission and the stored
// login are both looked at afresh.
engine::Routine GloomwardAuth::AuthAgainAfter(double seconds) {
  co_await engine::WaitForSeconds{seconds};
  Start();
}

void GloomwardAuth::ShowMaintenance(bool visible) {
  engine::Label* label = maintenanceMessage.get();
  if (!label) return;
  if (visible) label->text = MultilanguageRepository::GetValue("under_maintenance");
  label->gameObject().setActive(visible);
}

void GloomwardAuth::BtnLoginClick() {
  ClearAllFields();
  show(panelLoginOrRegister, false);
  show(panelLoginEmail, true);
}

void GloomwardAuth::BtnRegisterClick() {
  ClearAllFields();
  show(panelLoginOrRegister, false);
  show(panelRegister, true);
}

void GloomwardAuth::BtnCancel() {
  ClearAllFields();
  HideAllPanels();
  show(panelLoginOrRegister, true);
}

void GloomwardAuth::BtnSubmitLogin() {
  std::string email = textOf(emailLogin);
  if (IsEmailValid(email))
    NewVerificationCode(email);
  else
    DialogUtil::Ok(MultilanguageRepository::GetValue(EMAIL_TITLE), MultilanguageRepository::GetValue("invalid_email"));
}

void GloomwardAuth::BtnRegister() {
  std::string first = textOf(email1Register);
  if (!IsEmailValid(first))
    DialogUtil::Ok(MultilanguageRepository::GetValue(EMAIL_TITLE), MultilanguageRepository::GetValue("invalid_email"));
  else if (first != textOf(email2Register))
    DialogUtil::Ok(MultilanguageRepository::GetValue(EMAIL_TITLE), MultilanguageRepository::GetValue("emails_differ"));
  else
    NewVerificationCode(first);
}

bool GloomwardAuth::IsEmailValid(const std::string& email) {
  auto at = email.find('@');
  return at != std::string::npos && at > 0 && email.size() > 5;
}

void GloomwardAuth::NewVerificationCode(const std::string& email) {
  // Kept outside the input fields because ClearAllFields empties those, while submitting the code
  // and asking for a new one still need the address.
  userEmail = email;
  LockUtil::LockWithPanel();
  engine::Ref<GloomwardAuth> self(this);
  AuthRepository::NewVerificationCode(email, [self, email] {
    GloomwardAuth* auth = self.get();
    if (!auth) return;
    // The order matters: ClearAllFields also empties the verification message and HideAllPanels
    // hides the code panel, so both must run before ShowVerificationPanel fills and shows them.
    auth->ClearAllFields();
    auth->HideAllPanels();
    auth->ShowVerificationPanel(email);
    LockUtil::Unlock();
  });
}

void GloomwardAuth::ShowVerificationPanel(const std::string& email) {
  if (engine::Label* label = verificationMessage.get())
    label->text = MultilanguageRepository::GetValue(VERIFICATION_MESSAGE_KEY, email);
  // A newly sent code starts with a full set of tries, so the count returns to zero and the
  // new-code button hides until they are used up.
  wrongCodes_ = 0;
  if (engine::Button* button = btnNewCode.get()) button->gameObject().setActive(false);
  show(panelVerificationCode, true);
}

void GloomwardAuth::BtnSubmitVerificationCode() {
  std::string code = textOf(verificationCode);
  LockUtil::LockWithPanel();
  engine::Ref<GloomwardAuth> self(this);
  AuthRepository::ValidateVerificationCode(
      userEmail, code,
      [self](const VerificationCodeResponse& answer) {
        GloomwardAuth* auth = self.get();
        if (!auth) return;
        clear(auth->verificationCode);
        show(auth->panelVerificationCode, false);
        // Start reads the login back from the stores, so it has to be saved first. The unlock also
        // precedes Start, whose login locks the screen anew.
        SaveEmailAndPassword(auth->userEmail, answer.password);
        LockUtil::Unlock();
        auth->Start();
      },
      [self](const GameResponse&) {
        LockUtil::Unlock();
        GloomwardAuth* auth = self.get();
        if (!auth) return;
        clear(auth->verificationCode);  // ready for the next try
        // The fifth refusal makes the count 5, which shows the new-code button and changes the
        // dialog's text. Further tries stay "spent", because only ShowVerificationPanel resets the
        // count.
        bool spent = ++auth->wrongCodes_ >= WRONG_CODES_BEFORE_NEW_CODE;
        if (engine::Button* button = auth->btnNewCode.get()) button->gameObject().setActive(spent);
        DialogUtil::Ok(
            MultilanguageRepository::GetValue("error"),
            MultilanguageRepository::GetValue(spent ? "verification_code_spent" : "verification_code_invalid"));
      });
}

void GloomwardAuth::BtnNewCode() { NewVerificationCode(userEmail); }

void GloomwardAuth::HideAllPanels() {
  for (auto* panel : {&panelLoginOrRegister, &panelLoginEmail, &panelRegister, &panelVerificationCode})
    show(*panel, false);
}

void GloomwardAuth::ClearAllFields() {
  for (auto* field : {&emailLogin, &email1Register, &email2Register, &verificationCode}) clear(*field);
  if (engine::Label* label = verificationMessage.get()) label->text.clear();
}

// E-mail and password are written together here and erased together in ClearEmailAndPassword; keep
// them paired, since the e-mail's presence stands for the whole login.
void GloomwardAuth::SaveEmailAndPassword(const std::string& email, const std::string& password) {
  platform::PreferenceStore::current().setString(EMAIL, email);
  platform::CredentialStore::current().set(PASSWORD, password);
}

void GloomwardAuth::ClearEmailAndPassword() {
  platform::PreferenceStore::current().deleteKey(EMAIL);
  platform::CredentialStore::current().remove(PASSWORD);
}

std::string GloomwardAuth::GetUserEmail() { return platform::PreferenceStore::current().getString(EMAIL); }

std::string GloomwardAuth::GetUserPassword() { return platform::CredentialStore::current().get(PASSWORD).value_or(""); }

void GloomwardAuth::ForgetPlayer() {
  ClearEmailAndPassword();
  WsUtil::ClearToken();
  CharRepository::ClearPlayerChar();
  InventoryRepository::ClearInventory();
  RespawOrchestrator::DestroyAllQuadrants();
}

void GloomwardAuth::Logout() {
  // Forgetting comes before the scene change: the splash scene's login would otherwise find the
  // stored e-mail and log the player straight back in.
  ForgetPlayer();
  GameUtil::GoSplash();
}

}  // namespace gloomward
