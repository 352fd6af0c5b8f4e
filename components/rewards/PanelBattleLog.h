#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Templates;
}  // namespace engine

namespace gloomward {

struct FightLog;

// The panel "battle-log": the last fight's account as readable lines, one row each.
class PanelBattleLog : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rows;

  void Show(const FightLog& fight);
};

// The panel on top with the newest kept fight.
engine::GameObject* ShowPanelBattleLog();
void registerBattleLogTemplate(engine::Templates& templates);

}  // namespace gloomward
