#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Templates;
}  // namespace engine

namespace gloomward {

struct BattleAction;

// Removes its object once its seconds of frame time have passed.
class SelfRemoving : public engine::Component {
 public:
  float seconds = 1;
  void update() override;

 private:
  float passed_ = 0;
};

// Spawns a floating text of each hit at its own place, under "BattleCanvas", while "Battle"
// is the top scene; the text rises, fades and removes itself.
class TextDamageEffect : public engine::Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/Battle/damage";
  // Canvas units a font size of the fight's actions is drawn at, per point.
  static constexpr float SIZE_SCALE = 1.4f;

  // The new text, or nullptr when it is skipped.
  engine::GameObject* Show(const BattleAction& action);
};

// Spawns its effect at its own place moved by a random amount of -SPREAD..SPREAD units on each
// axis, while "BattleCanvas" exists and "Battle" is the top scene. The effect brings no light
// or sound of its own.
class HitEffect : public engine::Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/Battle/hit";
  static constexpr float SPREAD = 1.2f;
  static constexpr float UNIT = 100;  // canvas units of one unit of spread

  std::string effect = TEMPLATE;
  engine::GameObject* Play();
};

// The words of a hit in the player's language (in English, the action's own valueString).
std::string FloatingText(const BattleAction& action);

// The floating text and the hit burst.
void registerEffectTemplates(engine::Templates& templates);

}  // namespace gloomward
