#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Widget.h"
#include "model/Skill.h"

namespace engine {
class GameObject;
}

namespace gloomward {

class DragAndDropSkillCell;
class SkillCellComponent;

// The picture of the skill in a cell, which the player drags to another cell. Only a skill the
// character owns is dragged; a floating copy follows the pointer on the drag layer meanwhile.
class DragAndDropSkill : public engine::Widget {
 public:
  bool dragEnable = true;

  // The drag under way, shared by every skill picture.
  static inline engine::Ref<DragAndDropSkill> dragged;
  static inline engine::Ref<DragAndDropSkillCell> sourceCell;
  static inline engine::Ref<engine::GameObject> icon;  // the floating copy

  // The skill of the cell the picture is in; null when it shows none.
  const Skill* GetSkill() const;
  SkillCellComponent* GetCell() const;

  bool blocksPointer() const override { return receivesTouches_; }
  bool acceptsDrag() const override { return true; }
  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;
  void onDestroy() override;

 private:
  bool receivesTouches_ = true;
};

}  // namespace gloomward
