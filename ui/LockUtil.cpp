/*
 * Keeps two independent static flags and ties the waiting panel to the first, so that Unlock
 * clears flag and panel together.
 */
#include "ui/LockUtil.h"

#include "ui/GameUtil.h"
#include "ui/PanelUtil.h"

namespace gloomward {

void LockUtil::LockWithPanel() {
  // Both are tested because Lock() sets the flag without a panel; a later call here must still
  // show one.
  if (locked && panel) return;
  locked = true;
  panel = PanelUtil::ShowPanelTopLock();
}

void LockUtil::LockWithPanelTop() {
  engine::GameObject* existing = panel.get();
  if (locked && existing) {
    if (engine::GameObject* canvas = GameUtil::GetTopCanvas()) existing->setParent(canvas);
    return;
  }
  LockWithPanel();
}

void LockUtil::Lock() { locked = true; }

void LockUtil::Unlock() {
  if (!locked && !panel) return;
  locked = false;
  if (engine::GameObject* waiting = panel.get()) waiting->destroy();
  panel.reset();
}

void LockUtil::LockMap() { mapLocked = true; }

void LockUtil::UnlockMap() { mapLocked = false; }

bool LockUtil::IsMapNotLocked() { return !mapLocked; }

}  // namespace gloomward
