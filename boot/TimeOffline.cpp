#include "boot/TimeOffline.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/DeviceClock.h"
#include "ui/DialogUtil.h"

namespace gloomward {

engine::Ref<TimeOffline> TimeOffline::instance_;

void TimeOffline::awake() {
  if (instance_ && instance_.get() != this) {
    gameObject().destroy();
    return;
  }
  instance_ = this;
  engine::GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  engine::Engine::current().scenes().dontDestroyOnLoad(*root);
}

void TimeOffline::start() {
  lastUpdate = platform::DeviceClock::nowMs();
  invokeRepeating([this] { UpdateTick(); }, 1, 1);
}

void TimeOffline::UpdateTick() {
  std::int64_t now = platform::DeviceClock::nowMs();
  bool frozen = lastUpdate + OFFLINE_LIMIT_MS <= now;
  lastUpdate = now;
  if (frozen) DialogUtil::ShowErrorDialog("Reconnecting", "Connection Lost.");
}

}  // namespace gloomward
