#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "model/Reward.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Templates;
}  // namespace engine

namespace gloomward {

// The panels "victory" and "lose": the loot of the fight as reward rows, a button that reads
// the fight's log, and a close button that leaves the battle screen.
class PanelBattleResult : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rows;
  engine::Ref<engine::Label> emptyNote;
  engine::Ref<engine::Button> logButton;
  engine::Ref<engine::Button> closeButton;
  bool victory = true;

  // What closing does after the panel is gone; by default back home or to the dungeon.
  static inline std::function<void()> OnClose;

  // Victory: a row for each of exp, trophies, gold, gems and keys above 0, then one per item
  // with the count 1. Defeat: only the trophies row, whatever its amount, and only with loot.
  void SetLoot(const std::optional<Loot>& loot);
  void Close();
};

// "victory" or "lose" on top, with the loot shown; nullptr without the template.
engine::GameObject* ShowPanelBattleResult(bool victory, const std::optional<Loot>& loot);
void registerBattleResultTemplates(engine::Templates& templates);

}  // namespace gloomward
