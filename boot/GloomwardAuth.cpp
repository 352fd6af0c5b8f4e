#include "boot/GloomwardAuth.h"

#include "boot/GameStartService.h"
#include "boot/LocationPermission.h"
#include "engine/core/GameObject.h"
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

std::string textOf(const engine::Ref<engine::InputField>& field) {
  engine::InputField* f = field.get();
  return f ? f->text : std::string{};
}

}  // namespace

void GloomwardAuth::start() { Start(); }

void GloomwardAuth::Start() {
  HideAllPanels();
  if (LocationPermission* check = permission.get()) check->RequestLocation([this] { StartGloomwardAuth(); });
}

void GloomwardAuth::StartGloomwardAuth() {
  std::string email = GetUserEmail();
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
        WsUtil::SetToken(answer.jwt);
        // The waiting panel stays until the home scene opens.
        if (GloomwardAuth* auth = self.get()) GameStartService::Make(*auth)->StartGame();
      },
      [self](const GameResponse& response) {
        if (GloomwardAuth* auth = self.get()) auth->HandleAuthError(response);
      });
}

void GloomwardAuth::HandleAuthError(const GameResponse& response) {
  if (response.text.find("under maintenance") == std::string::npos) ClearEmailAndPassword();
  LockUtil::Unlock();
  Start();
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
  if (IsEmailValid(email)) NewVerificationCode(email);
  else DialogUtil::Ok("Email", MultilanguageRepository::GetValue("invalid_email"));
}

void GloomwardAuth::BtnRegister() {
  std::string first = textOf(email1Register);
  if (IsEmailValid(first) && first == textOf(email2Register)) NewVerificationCode(first);
  else DialogUtil::Ok("Email", MultilanguageRepository::GetValue("invalid_email"));
}

bool GloomwardAuth::IsEmailValid(const std::string& email) {
  auto at = email.find('@');
  return at != std::string::npos && at > 0 && email.size() > 5;
}

void GloomwardAuth::NewVerificationCode(const std::string& email) {
  userEmail = email;
  LockUtil::LockWithPanel();
  engine::Ref<GloomwardAuth> self(this);
  AuthRepository::NewVerificationCode(email, [self, email] {
    GloomwardAuth* auth = self.get();
    if (!auth) return;
    auth->ClearAllFields();
    auth->HideAllPanels();
    auth->ShowVerificationPanel(email);
    LockUtil::Unlock();
  });
}

void GloomwardAuth::ShowVerificationPanel(const std::string& email) {
  if (engine::Label* label = verificationMessage.get()) label->text = VERIFICATION_MESSAGE + email;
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
        SaveEmailAndPassword(auth->userEmail, answer.password);
        LockUtil::Unlock();
        auth->Start();
      },
      [](const GameResponse&) {
        LockUtil::Unlock();
        DialogUtil::Ok(MultilanguageRepository::GetValue("error"), MultilanguageRepository::GetValue("verification_code_invalid"));
      });
}

void GloomwardAuth::HideAllPanels() {
  for (auto* panel : {&panelLoginOrRegister, &panelLoginEmail, &panelRegister, &panelVerificationCode}) show(*panel, false);
}

void GloomwardAuth::ClearAllFields() {
  for (auto* field : {&emailLogin, &email1Register, &email2Register, &verificationCode}) clear(*field);
  if (engine::Label* label = verificationMessage.get()) label->text.clear();
}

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
  ForgetPlayer();
  GameUtil::GoSplash();
}

}  // namespace gloomward
