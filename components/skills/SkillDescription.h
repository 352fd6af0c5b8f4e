#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/Skill.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace gloomward {

// The description panel of a skill: name and description in the current language, picture,
// mana cost (not for a passive skill) and "Cooldown: {0} sec" (when it has one).
class SkillDescription : public engine::Component {
 public:
  engine::Ref<engine::Label> txtName;
  engine::Ref<engine::Label> txtDescription;
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Label> txtMana;
  engine::Ref<engine::Label> txtCooldown;

  void Show(const Skill& skill);
  void Hide();
};

// A hidden description panel "skillDescription" over `parent`, closed by its button or a tap
// beside it.
SkillDescription& addSkillDescription(engine::GameObject& parent);

}  // namespace gloomward
