#include "boot/LocationPermission.h"

#include "engine/core/Log.h"
#include "platform/LocationPermissionService.h"
#include "ui/DialogUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

void LocationPermission::RequestLocation(std::function<void()> allowed) {
  allowedCallback = std::move(allowed);
  startRoutine(check());
}

bool LocationPermission::IsLocationEnabled() { return platform::LocationPermissionService::current().isAllowed(); }

engine::Routine LocationPermission::check() {
  if (!IsLocationEnabled()) {
    engine::Log::info(">>> RequestPermission.");
    platform::LocationPermissionService::current().request();
    if (!IsLocationEnabled()) {
      engine::Log::info(">>> Waiting for user to allow or deny.");
      co_await engine::WaitForSeconds{1};
    }
  }
  bool enabled = IsLocationEnabled();
  engine::Log::info(std::string(">>> IsLocationEnabled: ") + (enabled ? "True" : "False"));
  if (enabled) {
    if (allowedCallback) allowedCallback();
    co_return;
  }
  DialogUtil::Ok(MultilanguageRepository::GetValue(DIALOG_TITLE), MultilanguageRepository::GetValue(DIALOG_TEXT),
                 [this] {
                   engine::Log::info(">>> Okay Click.");
                   startRoutine(check());
                 });
}

}  // namespace gloomward
