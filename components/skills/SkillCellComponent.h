#pragma once

#include <optional>
#include <string>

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

// One cell showing a skill: its picture, its mana cost and its uses per fight. A tap (while
// input is not locked) marks the cell and raises "skill-click" with the GameSession object
// "skill-selected" set to the skill; an empty cell raises nothing.
class SkillCellComponent : public engine::Component {
 public:
  bool showManaCost = true;
  bool showSelector = true;
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Label> manaCost;
  engine::Ref<engine::Label> uses;
  engine::Ref<engine::Image> border;

  // Shows the skill, or empties the cell for null.
  void SetSkill(const Skill* skill);
  const Skill* GetSkill() const { return skill_ ? &*skill_ : nullptr; }
  void Click();
  // Clears the mark of whichever cell holds it.
  static void ClearMark();

 private:
  void Mark(bool marked);

  std::optional<Skill> skill_;
  static inline engine::Ref<SkillCellComponent> marked_;
};

// A cell of the given name and place inside `parent`, with its picture, texts and tap target.
SkillCellComponent& addSkillCell(engine::GameObject& parent, const std::string& name,
                                 const engine::RectTransform& rect);

}  // namespace gloomward
