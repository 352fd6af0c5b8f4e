#pragma once

#include "engine/ui/Widget.h"
#include "model/Skill.h"

namespace gloomward {

class SkillCellComponent;

// A skill cell as a place to drop a dragged skill: a position of the selected build, or a cell
// of a tree that takes no drops and keeps its skill when it is dragged out.
class DragAndDropSkillCell : public engine::Widget {
 public:
  static constexpr int TREE_SLOT = 700;

  bool removeAfter = false;  // dragging the skill out empties the cell and its build position
  bool dropEnable = true;
  bool slotsBuild = false;  // the cell is a build position
  int slotId = TREE_SLOT;   // the build position 0 to 5

  bool acceptsDrop() const override { return true; }
  void onDrop(const engine::PointerEvent&) override { OnDrop(); }

  // The dragged skill arrives: moved into an empty cell, swapped with the skill of an occupied
  // one. Nothing without a drag, on a cell that takes no drops, or on the source cell itself.
  void OnDrop();
  SkillCellComponent* GetCell() const;

 private:
  // A passive skill never enters a build; a skill already in it comes in only from another
  // of its positions.
  bool CanEnter(const DragAndDropSkillCell& source, const Skill& skill) const;
  void Move(DragAndDropSkillCell& source, const Skill& skill);
  void Swap(DragAndDropSkillCell& source, const Skill& skill, const Skill& other);
  void Put(const Skill* skill);
};

}  // namespace gloomward
