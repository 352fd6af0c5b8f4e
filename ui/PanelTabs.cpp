/*
 * Switches between two panels and tints their tab images. start and TabClick both go through
 * SelectTab, but only TabClick raises the event, so the initial choice of tab 1 is not announced.
 */
#include "ui/PanelTabs.h"

#include <cstdint>

#include "engine/ui/Image.h"
#include "ui/EventManager.h"
#include "ui/GameSession.h"
#include "ui/GameUtil.h"

namespace gloomward {
namespace {

void showTab(engine::Image* tab, engine::GameObject* contents, bool shown) {
  GameUtil::SetActive(contents, shown);
  if (tab) tab->color = shown ? PanelTabs::enabledColor : PanelTabs::disabledColor;
}

}  // namespace

void PanelTabs::start() { SelectTab(1); }

// Any other n hides both panels.
void PanelTabs::SelectTab(int n) {
  showTab(tab1.get(), panel1.get(), n == 1);
  showTab(tab2.get(), panel2.get(), n == 2);
}

void PanelTabs::TabClick(int n) {
  SelectTab(n);
  EventManager::TriggerEventObj(EventManager::TAB_CLICKED, GameSession::TAB_CLICKED_INDEX,
                                static_cast<std::int32_t>(n));
}

}  // namespace gloomward
