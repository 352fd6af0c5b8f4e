#pragma once

#include <functional>
#include <string>

namespace gloomward {

class DialogEvents;

// The game's message boxes, each a dialog window on the topmost canvas. Texts given by the
// caller are shown as they are; the fixed dialogs look their texts up by localisation key.
// A dialog shown "if free" is not created while another dialog window is open; a "forced"
// one is created anyway. Each answers its window, or nullptr when it was not shown.
class DialogUtil {
 public:
  static constexpr const char* DIALOG = "Prefabs/dialog/new-dialog";
  // Button captions, each also its localisation key.
  static constexpr const char* OKAY = "Okay";
  static constexpr const char* UPDATE = "Update";
  static constexpr float NEGOTIATION_HEIGHT = 800;

  // Releases the UI lock and loads the scene "Splash".
  static void ReturnToSplash();
  // Logs the player out, then ReturnToSplash.
  static void Logout();
  // What logging out clears (the remembered login, the session); set by the login screen.
  static void setLogoutAction(std::function<void()> action);

  // No object tagged "dialog" is active.
  static bool NotHasDialogActive();
  // A new window on the topmost canvas, whether or not another is open; nullptr when the
  // template is missing (the application then quits).
  static DialogEvents* CreateDialogOnTop();

  // "Okay" runs okayClick, when given, then closes. If free, or forced with forceShow.
  static DialogEvents* Ok(const std::string& title, const std::string& message, std::function<void()> okayClick = {},
                          bool forceShow = false);
  // "yes" closes, then runs yesCallback; "Cancel" closes. A height of 0 keeps the window's own.
  static DialogEvents* ShowYesCancelDialog(const std::string& title, const std::string& message,
                                           std::function<void()> yesCallback, float height = 0, bool forceShow = false);
  // Forced; "Okay" returns to the splash scene.
  static DialogEvents* ShowErrorDialog(const std::string& title, const std::string& message);
  // Forced; "Okay" logs out.
  static DialogEvents* ShowErrorLoginDialog(const std::string& title, const std::string& message);

  static DialogEvents* ShowConnectionDialog();
  // If free, like the connection dialog: the server answered but did not carry the pinned key.
  // "try_again" returns to the splash scene.
  static DialogEvents* ShowServerNotVerifiedDialog();
  // "Update": on an iPhone returns to the splash scene; otherwise opens the release page
  // (VersionUtil::GoToPlayStore) and the window stays.
  static DialogEvents* ShowNewVersionAvailable(bool ios);
  static DialogEvents* ShowUpdating();
  static DialogEvents* ShowNoEnergyDialog();
  static DialogEvents* ShowNoGoldDialog();
  static DialogEvents* ShowNoKeysDialog();
  static DialogEvents* ShowNoGKeysDialog();
  static DialogEvents* ShowNoGemsDialog();
  static DialogEvents* ShowNoTicketsDialog();
  static DialogEvents* ShowNoOpponents();
  static DialogEvents* ShowNoSkillPoints();
  static DialogEvents* ShowLevelNeed(int lv);
  static DialogEvents* ShowNoSlotsAvailable(int count);
  static DialogEvents* ShowItemAcquired();
  // Forced; "yes" runs success.
  static DialogEvents* DialogSendNegotiation(const std::string& receiverName, std::function<void()> success);
  // Forced; "Okay" runs success.
  static DialogEvents* NegotiationSent(const std::string& receiverName, std::function<void()> success);
};

}  // namespace gloomward
