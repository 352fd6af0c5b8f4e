#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Label;
}  // namespace engine

namespace gloomward {

struct GameResponse;
class LocationPermission;

// The login screen of the splash scene: waits for the location permission, then logs in
// silently with the remembered e-mail and device password, or lets the player ask for a
// verification code by e-mail and type it; a valid code gives the device password. It hands
// over to the start-up road as soon as it has a token, and owns the logout.
class GloomwardAuth : public engine::Component {
 public:
  static constexpr const char* EMAIL = "email";        // preference store
  static constexpr const char* PASSWORD = "password";  // secure credential store
  static constexpr const char* VERIFICATION_MESSAGE = "A verification code has been sent to: ";
  // Its localised form, the address in {0}.
  static constexpr const char* VERIFICATION_MESSAGE_KEY = "verification_sent";
  // The title of the address dialogs; also its localisation key.
  static constexpr const char* EMAIL_TITLE = "Email";
  // Under maintenance the login is sent again after a wait that starts here and doubles after
  // each refusal up to the longest; seconds of game time.
  static constexpr double MAINTENANCE_FIRST_WAIT = 2;
  static constexpr double MAINTENANCE_LONGEST_WAIT = 60;
  // Wrong tries after which the server stops taking a verification code.
  static constexpr int WRONG_CODES_BEFORE_NEW_CODE = 5;

  engine::Ref<engine::GameObject> panelLoginOrRegister;
  engine::Ref<engine::GameObject> panelLoginEmail;
  engine::Ref<engine::GameObject> panelRegister;
  engine::Ref<engine::GameObject> panelVerificationCode;
  engine::Ref<engine::InputField> emailLogin;
  engine::Ref<engine::InputField> email1Register;
  engine::Ref<engine::InputField> email2Register;
  engine::Ref<engine::Label> verificationMessage;
  engine::Ref<engine::InputField> verificationCode;
  engine::Ref<engine::Label> maintenanceMessage;  // shown while the next login waits out maintenance
  engine::Ref<engine::Button> btnNewCode;         // on the code panel, once the code stopped working
  engine::Ref<LocationPermission> permission;
  std::string userEmail;  // the address the current verification is for

  void start() override;

  void BtnLoginClick();
  void BtnRegisterClick();
  void BtnCancel();
  void BtnSubmitLogin();
  void BtnRegister();
  void BtnSubmitVerificationCode();
  // Asks for another code for the same address (the server's limits on code requests apply).
  void BtnNewCode();

  static bool IsEmailValid(const std::string& email);
  // Seconds before the next login after `refusals` maintenance refusals in a row (1 or more).
  static double MaintenanceWait(int refusals);
  // Forgets the remembered login, the token, the character, the inventory and the map, and
  // goes back to the splash scene.
  static void Logout();
  // The same without the scene change (the dialogs' logout loads the splash scene itself).
  static void ForgetPlayer();

 private:
  void Start();
  void StartGloomwardAuth();
  void Auth(const std::string& email, const std::string& password);
  void HandleAuthError(const GameResponse& response);
  void WaitOutMaintenance();
  engine::Routine AuthAgainAfter(double seconds);
  void ShowMaintenance(bool visible);
  void NewVerificationCode(const std::string& email);
  void ShowVerificationPanel(const std::string& email);
  void HideAllPanels();
  void ClearAllFields();
  static void SaveEmailAndPassword(const std::string& email, const std::string& password);
  static void ClearEmailAndPassword();
  static std::string GetUserEmail();
  static std::string GetUserPassword();

  int maintenanceRefusals_ = 0;  // in a row, since the last other answer
  int wrongCodes_ = 0;           // refused codes since the last one was sent
};

}  // namespace gloomward
