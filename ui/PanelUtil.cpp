/*
 * Creates panels from object templates and hangs them on the topmost canvas. ShowPanelByName is
 * the common path: it instantiates the template, takes the map lock and then reparents the panel.
 * ShowPanelTopLock and ShowPanelDropChance call GetPanel and ShowOnTop directly, which is why they
 * take no map lock. A missing template comes back to the caller as nullptr.
 */
#include "ui/PanelUtil.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/PanelCharDetails.h"

namespace gloomward {

using engine::GameObject;

namespace {

// A panel shown at the origin, visible, whatever its template says.
GameObject* showPanelAtOrigin(const std::string& name) {
  GameObject* panel = PanelUtil::ShowPanelByName(name);
  GameUtil::ZeroLocation(panel);
  return panel;
}

}  // namespace

GameObject* PanelUtil::GetPanel(const std::string& name) {
  // The name may hold a subfolder: "league/history" becomes "Prefabs/panels/league/history".
  std::string path = std::string(FOLDER) + name;
  GameObject* panel = engine::Engine::current().templates().instantiate(path);
  if (!panel)
    engine::Log::error("Panel not found location=" + path + " (register its template with engine::Templates::add)");
  return panel;
}

void PanelUtil::ShowOnTop(GameObject* panel) {
  // Null is accepted so that callers can pass GetPanel's result straight on.
  if (!panel) return;
  if (GameObject* canvas = GameUtil::GetTopCanvas())
    panel->setParent(canvas);
  else
    engine::Log::warning("No canvas to show the panel " + panel->name() + " on; it stays a root of the top scene.");
}

GameObject* PanelUtil::ShowPanelByName(const std::string& name) {
  GameObject* panel = GetPanel(name);
  if (!panel) return nullptr;  // no panel, so nothing would ever release a map lock
  // The lock comes after the null test, and before the panel is put on the canvas.
  LockUtil::LockMap();
  ShowOnTop(panel);
  return panel;
}

GameObject* PanelUtil::ShowPanelTopLock() {
  GameObject* panel = GetPanel(LOCK);
  ShowOnTop(panel);
  GameUtil::ZeroLocation(panel);
  return panel;
}

GameObject* PanelUtil::ShowItemSelector() { return ShowPanelByName("Negotiation/panel-select-item"); }

GameObject* PanelUtil::ShowPanelNegotiations() { return ShowPanelByName("Negotiation/negotiations-list"); }

GameObject* PanelUtil::ShowPanelArenaFinished() { return showPanelAtOrigin("league/arena-finished"); }

GameObject* PanelUtil::ShowPanelDailyQuest() { return ShowPanelByName("daily quest/daily-quest-panel"); }

GameObject* PanelUtil::ShowPanelLvUp() { return showPanelAtOrigin("lv-up"); }

GameObject* PanelUtil::ShowCharDetails(const std::string& details) {
  // A panel without a PanelCharDetails is still returned, with its text as the template left it.
  GameObject* panel = ShowPanelByName("char-details");
  if (panel)
    if (auto* view = panel->getComponentInChildren<PanelCharDetails>(true)) view->SetDetails(details);
  return panel;
}

GameObject* PanelUtil::ShowPanelRanking() { return ShowPanelByName("ranking"); }

GameObject* PanelUtil::ShowPanelFriends() { return ShowPanelByName("friends"); }

GameObject* PanelUtil::ShowPanelSettings() { return ShowPanelByName("settings"); }

GameObject* PanelUtil::ShowPanelDropChance(const std::vector<std::string>& drop) {
  // The position here ties a name to its line in drop, so reordering the names would put chances
  // under the wrong label. With three lines, "poor", "common" and "rare" are filled and the other
  // four keep their template text.
  static constexpr std::array<const char*, 7> LABELS{"poor",      "common", "rare",     "epic",
                                                     "legendary", "blood",  "celestial"};
  GameObject* panel = GetPanel("dropChance");
  ShowOnTop(panel);
  if (!panel) return nullptr;
  const auto labels = panel->getComponentsInChildren<engine::Label>(true);
  // Both bounds matter: a short drop is not read past its end, and lines after the seventh are
  // ignored. Each label bearing the name receives the line, not just the first.
  for (std::size_t i = 0; i < LABELS.size() && i < drop.size(); ++i)
    for (engine::Label* label : labels)
      if (label->gameObject().name() == LABELS[i]) label->text = drop[i];
  return panel;
}

GameObject* PanelUtil::ShowLeaguesAndRewards() { return ShowPanelByName("league/leagues-panel"); }

GameObject* PanelUtil::ShowPanelArenaHistory() { return ShowPanelByName("league/history"); }

GameObject* PanelUtil::ShowPanelDefensiveBuild() { return ShowPanelByName("defensive-help"); }

GameObject* PanelUtil::ShowPanelAttributesHelp() { return ShowPanelByName("attributes-help"); }

}  // namespace gloomward
