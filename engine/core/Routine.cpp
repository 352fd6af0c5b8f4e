/*
 * Owns coroutine frames and records on the promise when a suspended routine may resume, by game
 * time and by frame count.
 */
#include "engine/core/Routine.h"

#include "engine/core/Clock.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The frame held so far is destroyed first, or it would leak.
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
  handle.promise().wakeAt = Clock::current().time() + seconds;
  // Even a wait of 0 seconds awaited in frame 7 gets wakeFrame 8.
  handle.promise().wakeFrame = Clock::current().frameCount() + 1;
}

void NextFrame::await_suspend(Routine::Handle handle) const {
  handle.promise().wakeAt = Clock::current().time();
  handle.promise().wakeFrame = Clock::current().frameCount() + 1;
}

}  // namespace engine
