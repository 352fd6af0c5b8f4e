#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/Attr.h"
#include "model/PlayerChar.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace gloomward {

// The value labels of an attribute box; a box may lack any of them.
struct AttributeLabels {
  engine::Ref<engine::Label> atk;
  engine::Ref<engine::Label> hp;
  engine::Ref<engine::Label> life;
  engine::Ref<engine::Label> def;
  engine::Ref<engine::Label> agi;
  engine::Ref<engine::Label> magic;

  void Show(const Attr& attr) const;
};

// The player's attribute box: recomputed when it opens and on every change of equipment.
class CharAttributes : public engine::Component {
 public:
  AttributeLabels labels;

  void onEnable() override;
  void onDisable() override;
  void UpdateAttributes();
};

// Another character's attribute box.
class OtherCharAttributes : public engine::Component {
 public:
  AttributeLabels labels;

  void UpdateAttributes(const CharValues& c);
};

// Six captioned rows (attack, health, life, defence, agility, magic) inside `parent`; the
// labels of the values are returned for a box component to show.
AttributeLabels addAttributeRows(engine::GameObject& parent, const engine::RectTransform& rect);

}  // namespace gloomward
