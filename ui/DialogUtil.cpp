/*
 * Builds the game's message boxes on top of DialogEvents. A request passes windowIfFree, which
 * looks for open dialogs unless it is forced and then loads the template on the top canvas; texts
 * and buttons are set on the new window. When there is no window, nullptr is handed back, so
 * callers must test the result before using it. The short notices go through Ok, whose button
 * closes the window, while the error, connection and version dialogs go through dialogWithGreen,
 * whose button runs only the given action.
 */
#include "ui/DialogUtil.h"

#include "engine/core/Engine.h"
#include "ui/DialogEvents.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/VersionUtil.h"

namespace gloomward {
namespace {

using Texts = MultilanguageRepository;

// A function-local static is created on first use, so the action can be set at any time, even
// during static initialisation. It is empty until setLogoutAction fills it.
std::function<void()>& logoutAction() {
  static std::function<void()> action;
  return action;
}

// A new window, unless another dialog is open and the window is not forced.
DialogEvents* windowIfFree(bool force) {
  // The check has to come before the creation, because the new window carries the same tag and
  // would be found itself.
  if (!force && !DialogUtil::NotHasDialogActive()) return nullptr;
  return DialogUtil::CreateDialogOnTop();
}

// The tap runs the action and nothing else, so the window stays open unless the action removes it.
// The setters return the window itself, which makes the address taken at the end the same pointer
// as dialog.
DialogEvents* dialogWithGreen(const std::string& title, const std::string& message, const std::string& button,
                              std::function<void()> action, bool force) {
  DialogEvents* dialog = windowIfFree(force);
  if (!dialog) return nullptr;
  return &dialog->SetText(title, message).SetButtonGreen(button, std::move(action));
}

// The fixed "not enough" dialogs: localised title and message, "Okay" closes.
DialogEvents* notice(const char* titleKey, const std::string& message) {
  // Not forced, so a notice raised while another dialog is open is dropped and the caller gets
  // nullptr.
  return DialogUtil::Ok(Texts::GetValue(titleKey), message);
}

}  // namespace

void DialogUtil::ReturnToSplash() {
  LockUtil::Unlock();
  GameUtil::GoSplash();
}

// The stored action runs before the scene change; when none is set, this does the same as
// ReturnToSplash.
void DialogUtil::Logout() {
  if (auto& action = logoutAction()) action();
  ReturnToSplash();
}

void DialogUtil::setLogoutAction(std::function<void()> action) { logoutAction() = std::move(action); }

bool DialogUtil::NotHasDialogActive() {
  return engine::Engine::current().findGameObjectsWithTag(DialogEvents::TAG).empty();
}

DialogEvents* DialogUtil::CreateDialogOnTop() {
  engine::GameObject* window = GameUtil::LoadTemplate(DIALOG, GameUtil::GetTopCanvas());
  // The component is looked up on the template's root, which is where buildDialogWindow adds it.
  return window ? window->getComponent<DialogEvents>() : nullptr;
}

DialogEvents* DialogUtil::Ok(const std::string& title, const std::string& message, std::function<void()> okayClick,
                             bool forceShow) {
  DialogEvents* dialog = windowIfFree(forceShow);
  if (!dialog) return nullptr;
  dialog->SetText(title, message);
  return &dialog->SetButtonGreen(Texts::GetValue(OKAY),
                                 [self = engine::Ref<DialogEvents>(dialog), okayClick = std::move(okayClick)] {
                                   // okayClick runs while this window is still open, so a dialog
                                   // requested inside it appears only when forced. The Ref is
                                   // tested afterwards because okayClick may have removed the
                                   // window.
                                   if (okayClick) okayClick();
                                   if (self) self->CloseDialog();
                                 });
}

DialogEvents* DialogUtil::ShowYesCancelDialog(const std::string& title, const std::string& message,
                                              std::function<void()> yesCallback, float height, bool forceShow) {
  DialogEvents* dialog = windowIfFree(forceShow);
  if (!dialog) return nullptr;
  dialog->SetText(title, message)
      .SetButtonGreen(Texts::GetValue("yes"),
                      [self = engine::Ref<DialogEvents>(dialog), yesCallback = std::move(yesCallback)] {
                        // Closing first releases this window's UI lock, so a lock taken by
                        // yesCallback stays in place. The window is destroyed only at the end of
                        // the frame, which keeps this lambda, owned by the window, alive for the
                        // second call.
                        if (self) self->CloseDialog();
                        if (yesCallback) yesCallback();
                      })
      .SetCloseButtonRed(Texts::GetValue("Cancel"));
  // With 0 or less the window keeps the template's height of 640.
  if (height > 0) dialog->SetHeight(height);
  return dialog;
}

DialogEvents* DialogUtil::ShowErrorDialog(const std::string& title, const std::string& message) {
  return dialogWithGreen(title, message, Texts::GetValue(OKAY), ReturnToSplash, true);
}

// Differs from ShowErrorDialog only in its button, which runs the stored logout action before the
// splash scene is loaded.
DialogEvents* DialogUtil::ShowErrorLoginDialog(const std::string& title, const std::string& message) {
  return dialogWithGreen(title, message, Texts::GetValue(OKAY), Logout, true);
}

// Not forced, so repeated connection failures do not stack further windows on an open dialog.
DialogEvents* DialogUtil::ShowConnectionDialog() {
  return dialogWithGreen(Texts::GetValue("connection_error"), Texts::GetValue("unable_to_connect"),
                         Texts::GetValue("try_again"), ReturnToSplash, false);
}

DialogEvents* DialogUtil::ShowServerNotVerifiedDialog() {
  return dialogWithGreen(Texts::GetValue("server_not_verified"), Texts::GetValue("server_not_verified_message"),
                         Texts::GetValue("try_again"), ReturnToSplash, false);
}

DialogEvents* DialogUtil::ShowNewVersionAvailable(bool ios) {
  // ReturnToSplash is the iOS action and is replaced on other platforms; the message key below
  // depends on the same flag, so the two must be changed together.
  std::function<void()> update = ReturnToSplash;
  if (!ios) update = [] { VersionUtil::GoToPlayStore(); };
  return dialogWithGreen(Texts::GetValue("update_required"), Texts::GetValue(ios ? "new_version_ios" : "new_version"),
                         Texts::GetValue(UPDATE), std::move(update), false);
}

DialogEvents* DialogUtil::ShowUpdating() {
  return dialogWithGreen(Texts::GetValue("updating_title"), Texts::GetValue("updating_description"),
                         Texts::GetValue(OKAY), ReturnToSplash, false);
}

DialogEvents* DialogUtil::ShowNoEnergyDialog() { return notice("no_energy", Texts::GetValue("no_energy_enough")); }

DialogEvents* DialogUtil::ShowNoGoldDialog() { return notice("no_gold", Texts::GetValue("no_gold_enough")); }

DialogEvents* DialogUtil::ShowNoKeysDialog() { return notice("no_keys", Texts::GetValue("no_keys_enough")); }

DialogEvents* DialogUtil::ShowNoGKeysDialog() {
  return notice("no_golden_keys", Texts::GetValue("no_golden_keys_enough"));
}

DialogEvents* DialogUtil::ShowNoGemsDialog() { return notice("no_gem", Texts::GetValue("no_gem_enough")); }

DialogEvents* DialogUtil::ShowNoTicketsDialog() { return notice("no_ticket", Texts::GetValue("no_ticket_enough")); }

DialogEvents* DialogUtil::ShowNoOpponents() { return notice("arena", Texts::GetValue("no_opponents")); }

DialogEvents* DialogUtil::ShowNoSkillPoints() {
  return notice("no_skill_points", Texts::GetValue("no_skill_points_enough"));
}

// The level goes to GetValue as an argument instead of being joined to the text here, so this code
// does not fix where the number stands in the sentence.
DialogEvents* DialogUtil::ShowLevelNeed(int lv) { return notice("lvl_required", Texts::GetValue("lvl_needed", lv)); }

DialogEvents* DialogUtil::ShowNoSlotsAvailable(int count) {
  return notice("no_free_slots", Texts::GetValue("slots_needed", count));
}

DialogEvents* DialogUtil::ShowItemAcquired() { return notice("success", Texts::GetValue("gem-shop-acquired")); }

// success runs only on "yes", after the window has closed; "Cancel" closes without calling it.
DialogEvents* DialogUtil::DialogSendNegotiation(const std::string& receiverName, std::function<void()> success) {
  return ShowYesCancelDialog(Texts::GetValue("Confirmation"), Texts::GetValue("send_negotiation_to", receiverName),
                             std::move(success), NEGOTIATION_HEIGHT, true);
}

// Here success goes through Ok and therefore runs before the window closes, the reverse of
// DialogSendNegotiation.
DialogEvents* DialogUtil::NegotiationSent(const std::string& receiverName, std::function<void()> success) {
  return Ok(Texts::GetValue("sent"), Texts::GetValue("negotiation_sent_to", receiverName), std::move(success), true);
}

}  // namespace gloomward
