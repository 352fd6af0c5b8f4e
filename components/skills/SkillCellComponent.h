#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/Skill.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace gloomward {

class DragAndDropSkill;

// One cell showing a skill: its picture, its mana cost and its uses per fight. A tap (while
// input is not locked) marks the cell and raises "skill-click" with the GameSession object
// "skill-selected" set to the skill; an empty cell raises nothing. The picture, child "skill", can be
// dragged to another cell (DragAndDropSkill); the cell takes drops when it also carries a
// DragAndDropSkillCell.
class SkillCellComponent : public engine::Component {
 public:
  bool showClose = true;  // the marked cell offers its remove button
  bool showSelector = true;
  bool showManaCost = true;
  bool showLocked = false;  // dims the picture while the character does not own the skill
  engine::Ref<engine::Image> picture;
  engine::Ref<DragAndDropSkill> drag;
  engine::Ref<engine::Label> manaCost;
  engine::Ref<engine::Label> uses;
  engine::Ref<engine::Label> order;  // the build position, when the cell is one
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Image> border;

  void start() override;
  void onDestroy() override;

  // Shows the skill, or empties the cell for null.
  void SetSkill(const Skill* skill);
  const Skill* GetSkill() const { return skill_ ? &*skill_ : nullptr; }
  void Click();
  // Marks this cell in place of the one marked before (when showSelector).
  void Select();
  // Empties the cell (and its build position), then "skill-click" with nothing.
  void RemoveClick();
  // Dims or lights the picture as the character owns the skill now.
  void RefreshLock();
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
