/*
 * Keeps a component's enabled flag in step with its hooks and hands its routines to the running
 * engine, which resumes and drops them.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Never returns by itself; it ends when the engine drops the routine.
Routine repeat(std::function<void()> action, double delay, double period) {
  co_await WaitForSeconds{delay};
  for (;;) {
    action();
    co_await WaitForSeconds{period};
  }
}

}  // namespace

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before awake or on an inactive object just the flag changes; Engine::wake() reads it later and
  // calls onEnable then.
  if (!awakened_ || !owner_->activeInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    enabledCalled_ = true;
    onEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    onDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && awakened_ && owner_->activeInHierarchy() && !owner_->destroyRequested();
}

void Component::startRoutine(Routine routine) { Engine::current().startRoutine(*this, std::move(routine)); }

void Component::stopAllRoutines() { Engine::current().stopRoutines(*this); }

void Component::invokeRepeating(std::function<void()> action, double delay, double period) {
  startRoutine(repeat(std::move(action), delay, period));
}

}  // namespace engine
