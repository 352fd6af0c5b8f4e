#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gloomward {

// The two input locks. The UI lock blocks every tap while a request is in flight (shown as the
// full-screen waiting panel "lock"); the map lock makes the world map ignore taps while a panel
// or a screen covers it. Both are flags, not counters: one unlock releases any number of locks.
class LockUtil {
 public:
  static inline bool locked = false;
  static inline engine::Ref<engine::GameObject> panel;  // the waiting panel, while shown
  static inline bool mapLocked = false;

  // Takes the UI lock and shows the waiting panel last on the topmost canvas, unless a living
  // waiting panel already exists. A missing template is logged and leaves the lock without
  // a panel.
  static void LockWithPanel();
  // The same, and a waiting panel that already exists moves above every panel opened after it.
  static void LockWithPanelTop();
  // Takes the UI lock without a waiting panel (a dialog or an item panel is open).
  static void Lock();
  // Clears the UI lock and destroys the waiting panel, whichever of the two is set.
  static void Unlock();

  static void LockMap();
  static void UnlockMap();
  static bool IsMapNotLocked();
};

}  // namespace gloomward
