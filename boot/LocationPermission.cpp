/*
 * Runs a stored callback once location access is granted. check() asks the platform, waits out its
 * prompt and, on a refusal, opens a dialog whose button starts check() again. Meanwhile
 * closeWhenAllowed() watches for access granted by other means while that dialog is open.
 */
#include "boot/LocationPermission.h"

#include "engine/core/Log.h"
#include "platform/LocationPermissionService.h"
#include "ui/DialogEvents.h"
#include "ui/DialogUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

void LocationPermission::RequestLocation(std::function<void()> allowed) {
  // One callback is held at a time; a later request replaces it.
  allowedCallback = std::move(allowed);
  startRoutine(check());
}

bool LocationPermission::IsLocationEnabled() { return platform::LocationPermissionService::current().isAllowed(); }

engine::Routine LocationPermission::check() {
  platform::LocationPermissionService& service = platform::LocationPermissionService::current();
  if (!IsLocationEnabled()) {
    engine::Log::info(">>> RequestPermission.");
    service.request();
    // Looked at again because the request may already have been granted, in which case no wait is
    // needed.
    if (!IsLocationEnabled()) {
      engine::Log::info(">>> Waiting for user to allow or deny.");
      // Polling begins one second after the request and lasts until the prompt is gone, whatever
      // the answer; the answer itself is read afterwards.
      co_await engine::WaitForSeconds{1};
      // The game's own dialog is for a refusal: while the system prompt waits, so does it.
      while (service.prompting()) co_await engine::WaitForSeconds{ANSWER_POLL_SECONDS};
    }
  }
  bool enabled = IsLocationEnabled();
  engine::Log::info(std::string(">>> IsLocationEnabled: ") + (enabled ? "True" : "False"));
  if (enabled) {
    if (allowedCallback) allowedCallback();
    co_return;
  }
  DialogEvents* dialog = DialogUtil::Ok(MultilanguageRepository::GetValue(DIALOG_TITLE),
                                        MultilanguageRepository::GetValue(DIALOG_TEXT), [this] {
                                          engine::Log::info(">>> Okay Click.");
                                          startRoutine(check());
                                        });
  if (dialog) startRoutine(closeWhenAllowed(engine::Ref<DialogEvents>(dialog)));
}

engine::Routine LocationPermission::closeWhenAllowed(engine::Ref<DialogEvents> dialog) {
  while (dialog && !IsLocationEnabled()) co_await engine::WaitForSeconds{ANSWER_POLL_SECONDS};
  // Gone: its button was pressed and asks again itself.
  if (!dialog) co_return;
  dialog->CloseDialog();
  engine::Log::info(">>> IsLocationEnabled: True");
  if (allowedCallback) allowedCallback();
}

}  // namespace gloomward
