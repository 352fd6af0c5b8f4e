#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace gloomward {

// Opens named panels above every open screen. Each panel is the object template FOLDER + its
// name; a name without a template is logged and no panel appears (and no lock is taken).
// Every panel takes the map lock unless said otherwise, and releases it when it closes.
class PanelUtil {
 public:
  static constexpr const char* FOLDER = "Prefabs/panels/";
  static constexpr const char* LOCK = "lock";  // the waiting panel

  // A new instance of the template FOLDER + name, not yet on a canvas; nullptr when missing.
  static engine::GameObject* GetPanel(const std::string& name);
  // Makes the panel the last child of the topmost canvas, keeping its local layout.
  static void ShowOnTop(engine::GameObject* panel);
  // LockMap, GetPanel, ShowOnTop.
  static engine::GameObject* ShowPanelByName(const std::string& name);
  // The waiting panel on the topmost canvas, at the origin and visible; no map lock.
  static engine::GameObject* ShowPanelTopLock();

  static engine::GameObject* ShowItemSelector();
  static engine::GameObject* ShowPanelNegotiations();
  static engine::GameObject* ShowPanelArenaFinished();
  static engine::GameObject* ShowPanelDailyQuest();
  static engine::GameObject* ShowPanelLvUp();
  // The character's details text, shown through the panel's PanelCharDetails.
  static engine::GameObject* ShowCharDetails(const std::string& details);
  static engine::GameObject* ShowPanelRanking();
  static engine::GameObject* ShowPanelFriends();
  static engine::GameObject* ShowPanelSettings();
  // A chest's drop-chance lines in the labels poor, common, rare, epic, legendary, blood and
  // celestial, in that order, up to the first missing line. No map lock.
  static engine::GameObject* ShowPanelDropChance(const std::vector<std::string>& drop);
  static engine::GameObject* ShowLeaguesAndRewards();
  static engine::GameObject* ShowPanelArenaHistory();
  static engine::GameObject* ShowPanelDefensiveBuild();
  static engine::GameObject* ShowPanelAttributesHelp();
};

}  // namespace gloomward
